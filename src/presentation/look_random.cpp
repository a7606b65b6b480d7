/*
 * Holds one shared stream, built from the default seed on first use.
 */
#include "presentation/look_random.h"

namespace snake {

RandomStream& LookRandom::Stream() {
  static RandomStream stream(kDefaultSeed);
  return stream;
}

}  // namespace snake
