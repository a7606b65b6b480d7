/*
 * Registers the spline components once per process, installing the render area first because
 * TubeGenerator works through its MeshRenderer.
 */
#include "platform/spline/install.h"

#include "platform/render/install.h"
#include "platform/spline/spline.h"
#include "platform/spline/tube_generator.h"

namespace snake {

void InstallSpline() {
  static bool done = false;
  if (done) return;
  done = true;
  InstallRender();
  ComponentRegistry::Register<Spline>();
  ComponentRegistry::Register<TubeGenerator>();
}

}  // namespace snake
