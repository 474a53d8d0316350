#pragma once

#include "engine/drawing/renderer.h"

namespace Kovalt::inline Engine {

// A renderer whose picture moves on by itself, with drawing on or off.
class MovingRenderer : public Renderer {
public:
    static void Describe(FieldTable<MovingRenderer>& table);

    // Advances those that are active and enabled. It comes last in the frame, when every object has
    // its final place: a body fresh from a pool may stand at its old one until then.
    static void AdvanceAll();

    // Removes everything that it shows. Being disabled does so too.
    virtual void Clear() = 0;

    bool unscaledTime = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void Advance(float seconds) = 0;
};

} // namespace Kovalt::inline Engine
