// Registers the demo components (tests/fixtures/demo).
#pragma once

namespace snake {
void InstallDemo();
}
