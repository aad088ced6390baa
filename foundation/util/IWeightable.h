#pragma once

// Balance-data entries that take part in weighted picks by integer weight.
class IWeightable {
  public:
    virtual ~IWeightable() = default;
    virtual int weight() const = 0;
};

// The same by float weight.
class IWeightableFloat {
  public:
    virtual ~IWeightableFloat() = default;
    virtual float weight() const = 0;
};
