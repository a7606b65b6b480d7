#include "level/slicer.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/transform.h"

namespace snake {

void Slicer::DeclareFields(Fields<Slicer>& f) {
  f.Field("floatDir", &Slicer::floatDir)
      .Field("rotDir", &Slicer::rotDir)
      .Field("isHorBlade", &Slicer::isHorBlade)
      .Field("isVertBlade", &Slicer::isVertBlade)
      .Field("moveSpeed", &Slicer::moveSpeed);
}

void Slicer::OnCreate() {
  startPos = GetTransform().Position();
  startRot = GetTransform().EulerAngles();
}

// Glides between startPos -/+ floatDir * 0.0997 with a period of 2 pi / (1.5 moveSpeed) seconds.
Vector3 Slicer::FloatPosition(double t) const {
  const double offset = std::sin(1.5 * std::cos(1.5 * static_cast<double>(moveSpeed) * t)) / 10.0;
  return startPos + floatDir * static_cast<float>(offset);
}

// Out to startRot + rotDir and back twice every 2 pi / 1.25 seconds, turning back sharply at rest.
Vector3 Slicer::SwingAngles(double t) const {
  const double s = std::sin(1.25 * t);
  return startRot + rotDir * static_cast<float>(std::pow(std::fabs(s), 0.75));
}

void Slicer::OnFrame() {
  const double t = Clock::Now();
  Transform& transform = GetTransform();
  if (floatDir.Length() > 0.01f) transform.SetPosition(FloatPosition(t));
  if (isHorBlade) {
    transform.SetEulerAngles(SwingAngles(t));
  } else if (isVertBlade) {
    transform.Rotate({0, rotDir.x * Clock::FrameTime(), 0}, Space::Self);
  }
}

}  // namespace snake
