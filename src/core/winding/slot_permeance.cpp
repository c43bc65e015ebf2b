#include "winding/slot_permeance.h"

#include <cmath>

#include "model/checked.h"

namespace merivant {
namespace {

// Below this distance from beta = 1 the closed form of the trapezoid factor
// cancels terms of order 1/(1-beta)^3 and loses its digits; its power series
// gives the same value there to double precision.
constexpr double kSeriesBand = 1e-3;

}  // namespace

float ThirdPointWidth(double w1, double w2) {
  const double a = StoreSingle(w1);
  const double b = StoreSingle(w2);
  const float d = StoreSingle(a - b);
  if (d > 0) return StoreSingle(b + (a - b) / 3);
  return StoreSingle(a + (b - a) / 3);
}

double TrapezoidPermeanceFactorUnrounded(double beta) {
  if (beta == 1.0) return 1.0 / 3.0;
  const double e = 1 - beta;
  if (std::fabs(e) < kSeriesBand) {
    // 1/3 + sum over n >= 5 of e^(n-3) / (4 n)
    double sum = 0;
    double power = e * e;
    for (int n = 5; n <= 10; ++n) {
      sum += power / (4.0 * n);
      power *= e;
    }
    return 1.0 / 3.0 + sum;
  }
  const double bracket = 1.0 / 4 + CheckedDiv(1.0 / 3, e) + CheckedDiv(1.0 / 2, e * e) +
                         CheckedDiv(1.0, e * e * e) + CheckedDiv(CheckedLog(beta), e * e * e * e);
  return 1.0 / 3 - e / 4 * bracket;
}

float TrapezoidPermeanceFactor(double beta) {
  return StoreSingle(TrapezoidPermeanceFactorUnrounded(beta));
}

float RoundBottomPermeanceTerm(double beta, double eta) {
  const double own = CheckedDiv((2 * kPi * kPi * kPi - 9 * kPi) / 1536, eta * eta * eta);
  if (beta == 1.0) {
    // The limit of the general form, so that a parallel-sided body is no
    // different from one a hair narrower at the top.
    return StoreSingle(own + CheckedDiv(kPi * kPi, 64 * eta * eta) + CheckedDiv(kPi / 8, eta));
  }
  const double e = 1 - beta;
  const double lnBeta = CheckedLog(beta);
  return StoreSingle(own + CheckedDiv(kPi / 16, eta) - CheckedDiv(CheckedDiv(kPi / 8, e), eta) -
                     (CheckedDiv(CheckedDiv(kPi * kPi / 64, e), eta * eta) +
                      CheckedDiv(CheckedDiv(kPi / 8, e * e), eta)) *
                         lnBeta);
}

float RoundTopPermeanceTerm(double beta, double eta) {
  const double c = CheckedDiv(kPi / 8, eta) * (1 - beta * beta) + (1 + beta) / 2;
  return StoreSingle(CheckedDiv(kPi / 4, eta) * c * c +
                     CheckedDiv((4 + 3 * kPi * kPi) * beta * beta / 32, eta * eta) * c +
                     CheckedDiv((14 * kPi * kPi * kPi + 39 * kPi) / 1536, eta * eta * eta) * beta *
                         beta * beta * beta);
}

float CrossTermFactor(double beta) {
  if (beta == 1.0) return 1.0f;
  const double e = 1 - beta;
  return StoreSingle(1.0 / 2 - CheckedDiv(1.0, e) - CheckedDiv(CheckedLog(beta), e * e));
}

float ThroughTermFactor(double beta) {
  if (beta == 1.0) return 1.0f;
  return StoreSingle(CheckedDiv(-CheckedLog(beta), 1 - beta));
}

}  // namespace merivant
