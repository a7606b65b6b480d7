// The audio device (OpenAL Soft). Windowed runs open it; headless runs never do. Without an open
// device every sound plays silently: its event is logged and nothing else happens, never an
// error.
#pragma once

namespace snake {

class Audio {
 public:
  // Opens the default device; false (and silent play from then on) when there is none.
  static bool Open();
  static void Close();
  static bool IsOpen();
};

}  // namespace snake
