#include "actions/WaitActions.h"

#include "engine/World.h"

namespace Quor::Framework {

namespace {
long FrameNow() { return engine::World::Current().GetTime().frameCount; }
} // namespace

QUOR_REGISTER(WaitClipLength)
{
    type.Field("clip", &WaitClipLength::clip)
        .Field("delayAtEnd", &WaitClipLength::delayAtEnd)
        .Field("finishEvent", &WaitClipLength::finishEvent);
}

std::string WaitClipLength::ErrorCheck() { return clip.IsNone() ? "clip is none: the action waits only delayAtEnd" : ""; }

void WaitClipLength::OnEnter()
{
    engine::AudioClipAsset* audio = clip.Get().Get();
    _waitTime = (audio ? audio->Length() : 0.0f) + static_cast<double>(delayAtEnd.Get());
    _timer = 0.0;
}

void WaitClipLength::OnUpdate()
{
    _timer += engine::World::Current().GetTime().deltaTime;
    // The same small allowance as Wait's, so a wait of N frames' time takes N frames.
    if (_timer + 1e-9 >= _waitTime) {
        Finish();
        Send(finishEvent);
    }
}

QUOR_REGISTER(WaitFrame) { type.Field("frameCount", &WaitFrame::frameCount); }

void WaitFrame::OnEnter()
{
    _counter = 0;
    _enteredIn = FrameNow();
}

void WaitFrame::OnUpdate()
{
    // A state entered before the machine's update of a frame (at its start) is updated in that same
    // frame; the count starts with the next one.
    if (FrameNow() == _enteredIn)
        return;
    if (++_counter == frameCount.Get())
        Finish();
}

} // namespace Quor::Framework
