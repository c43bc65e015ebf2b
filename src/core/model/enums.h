#pragma once
// Every enumeration of the program. The stored one-character codes are not in
// screen order; the tables that map enumerators to captions, option controls
// and codes live beside the design input record.

namespace merivant {

enum class InsulationClass { ClassE, ClassB, ClassF, ClassH };
enum class CoolingMode { Submersible, SelfCooled, FanCooled, HighTemperature };
enum class DuctLayout { NoDucts, Aligned, Staggered };
enum class RotorConstruction { CastAluminium, CopperBar };
enum class StatorSlotShape { Pear, FlatBottom, OpenSlot, ObliqueOpening };
enum class RotorSlotShape { Pear, ObliqueOpening, FlatBottom, TShape, Round, Knife, HalfT };
enum class DoubleCageShape { PearSingleDouble, PearDouble, RoundSingleDouble, RoundDouble };
enum class WindingType { SingleLayerChain, SingleLayerCrossed, SingleLayerConcentric, DoubleLayerLap };
enum class WindingConnection { Star, Delta };
enum class PhaseBelt { SixtyDegreeBelt, OtherBelt };
enum class WireKind { Enamelled, WaterResistant };
enum class LaminationPriceBasis { ByWeight, BySheet };
enum class ConductorPriceBasis { ByWeight, ByLength };

}  // namespace merivant
