#pragma once
// Shape functions of the slot geometry, shared by the stator and rotor slot
// geometry and the starting calculation. Arguments are the single-precision
// working values (beta a width ratio, eta a height ratio of the slot part),
// passed as double; results are rounded to single precision. A failing
// logarithm or division throws StepFailure.
//
// With x measured from the deep end of a bar and A_below(x) the conductor area
// deeper than x, a slot part's specific permeance is (1/A^2) * integral of
// A_below^2 / b dx. For a trapezoid of height h and deep-end width w with
// beta = (width at the shallow end) / w:
//   own term      w * h^3 * TrapezoidPermeanceFactor(beta)
//   cross term    A_deeper * h^2 * CrossTermFactor(beta)
//   through term  A_deeper^2 * h / w * ThroughTermFactor(beta)
// Every function is continuous across beta = 1.

namespace merivant {

// Calculation width of a tooth whose width runs from w1 to w2: one third of
// the way from the narrower end.
float ThirdPointWidth(double w1, double w2);

float TrapezoidPermeanceFactor(double beta);
// The same value before its rounding to single precision.
double TrapezoidPermeanceFactorUnrounded(double beta);
// Semicircle of diameter w under a trapezoid (beta = shallow width / w,
// eta = trapezoid height / w), in units of w * h^3.
float RoundBottomPermeanceTerm(double beta, double eta);
// Semicircle on top of the trapezoid (pear bars with two round ends).
float RoundTopPermeanceTerm(double beta, double eta);
float CrossTermFactor(double beta);
float ThroughTermFactor(double beta);

}  // namespace merivant
