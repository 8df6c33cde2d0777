// Degree trigonometry, worked out in double.
#include <cmath>
#include <numbers>

#include "platform/platform.h"

namespace {
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
}

double Sin(double degrees) { return std::sin(degrees * kRadiansPerDegree); }
double Cos(double degrees) { return std::cos(degrees * kRadiansPerDegree); }

double ATan2(double y, double x) {
  if (y == 0.0 && x == 0.0) return 0.0;  // no direction: say 0 rather than +-0/+-180
  return std::atan2(y, x) / kRadiansPerDegree;
}

double Sqr(double value) { return std::sqrt(value); }
