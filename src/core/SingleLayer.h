#pragma once

#include "engine/Value.h"

// One object layer, as a setting: scene files write its index as an int.
struct SingleLayer {
    int m_LayerIndex = 0;

    int LayerIndex() const { return m_LayerIndex; }
    // The one-layer mask.
    int Mask() const { return 1 << m_LayerIndex; }
    // Takes layers 1 to 31; anything else (0 included) keeps the old index.
    void Set(int _layerIndex)
    {
        if (_layerIndex > 0 && _layerIndex < 32)
            m_LayerIndex = _layerIndex;
    }
};

template <>
struct engine::ValueTraits<SingleLayer> {
    static const ValueKind& Kind() { return ValueTraits<int>::Kind(); }
    static Value To(SingleLayer layer) { return Value(layer.m_LayerIndex); }
    static SingleLayer From(const Value& value)
    {
        SingleLayer layer;
        layer.Set(value.AsInt());
        return layer;
    }
};
