/*
 * Gives animation tests a ready world holding one object with a sprite renderer and an animator,
 * already connected to an empty controller. A test adds clips and states to that controller,
 * advances time with Tick and reads the outcome through State and NormalizedTime.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace animationtest {

// A world at the default 60 frames per second with one object that carries a sprite and an animator.
class AnimationFixture : public ::testing::Test {
protected:
    AnimationFixture()
    {
        renderer = &object.AddComponent<engine::SpriteRenderer>();
        animator = &object.AddComponent<engine::Animator>();
        animator->SetController(&controller);
    }

    template <class T>
    T& MakeAsset(std::string name)
    {
        // The world takes ownership, so the returned reference must not be used after the world is
        // gone.
        T& asset = world.AddAsset(std::make_unique<T>(), *world.ActiveScene());
        asset.SetName(std::move(name));
        return asset;
    }

    // A clip without tracks that lasts `length` seconds.
    engine::AnimationClip& Clip(std::string name, float length, bool loop = false)
    {
        engine::AnimationClip& clip = MakeAsset<engine::AnimationClip>(std::move(name));
        clip.SetLength(length);
        clip.SetLooping(loop);
        return clip;
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            world.Tick();
    }

    float NormalizedTime() { return animator->GetCurrentAnimatorStateInfo().normalizedTime; }
    std::string State() { return animator->CurrentStateName(); }

    engine::LogCapture log;
    engine::World world;
    // Members are initialised in the order they are declared: the object and the controller are
    // both created through the world, so they must stay below it.
    engine::SceneObject& object = world.CreateObject("Bands");
    engine::AnimatorController& controller = MakeAsset<engine::AnimatorController>("Bands");
    engine::SpriteRenderer* renderer = nullptr;
    engine::Animator* animator = nullptr;
};

} // namespace animationtest
