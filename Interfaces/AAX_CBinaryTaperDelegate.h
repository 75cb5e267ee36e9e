#pragma once

#include "AAX_ITaperDelegate.h"

// Two states: false at normalized 0, true at normalized 1; normalized values
// from 0.5 up count as true.
template <typename T>
class AAX_CBinaryTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
    AAX_CBinaryTaperDelegate* Clone() const override { return new AAX_CBinaryTaperDelegate (*this); }
    T GetMaximumValue() const override { return static_cast<T> (true); }
    T GetMinimumValue() const override { return static_cast<T> (false); }
    T ConstrainRealValue (T value) const override { return static_cast<T> (static_cast<bool> (value)); }
    T NormalizedToReal (double normalizedValue) const override { return static_cast<T> (normalizedValue >= 0.5); }
    double RealToNormalized (T realValue) const override { return static_cast<bool> (realValue) ? 1.0 : 0.0; }
};
