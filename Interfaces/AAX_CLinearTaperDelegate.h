#pragma once

#include "AAX_ITaperDelegate.h"

// A straight line from the minimum (normalized 0) to the maximum (normalized 1).
// RealPrecision 0 keeps real values unrounded, the only precision this library
// offers.
template <typename T, std::int32_t RealPrecision = 0>
class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T>
{
    static_assert (RealPrecision == 0, "only unrounded real values are supported");

public:
    AAX_CLinearTaperDelegate (T minValue = 0, T maxValue = 1) : mMinValue (minValue), mMaxValue (maxValue) {}

    AAX_CLinearTaperDelegate* Clone() const override { return new AAX_CLinearTaperDelegate (*this); }
    T GetMaximumValue() const override { return mMaxValue; }
    T GetMinimumValue() const override { return mMinValue; }

    // Either order of the bounds is accepted; a NaN passes through.
    T ConstrainRealValue (T value) const override
    {
        if (mMinValue == mMaxValue)
            return mMinValue;

        const auto lo = mMinValue < mMaxValue ? mMinValue : mMaxValue;
        const auto hi = mMinValue < mMaxValue ? mMaxValue : mMinValue;

        if (value > hi)
            return hi;
        if (value < lo)
            return lo;
        return value;
    }

    T NormalizedToReal (double normalizedValue) const override
    {
        const auto real = static_cast<double> (mMinValue)
                          + normalizedValue * (static_cast<double> (mMaxValue) - static_cast<double> (mMinValue));
        return ConstrainRealValue (static_cast<T> (real));
    }

    // Bounds that coincide have no line to place a value on: the middle stands for them.
    double RealToNormalized (T realValue) const override
    {
        const auto constrained = ConstrainRealValue (realValue);

        if (mMaxValue == mMinValue)
            return 0.5;

        return (static_cast<double> (constrained) - static_cast<double> (mMinValue))
               / (static_cast<double> (mMaxValue) - static_cast<double> (mMinValue));
    }

private:
    T mMinValue;
    T mMaxValue;
};
