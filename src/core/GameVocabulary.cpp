#include "core/GameVocabulary.h"

#include "engine/Value.h"

// Registered so scene files and state machines can name the values.
QUOR_ENUM_TABLE(Quor::Framework::Speaker, Quor::Framework::SpeakerNames)
QUOR_ENUM(Quor::Framework::AmbiantColor, {"None", -1}, {"Purple", 0}, {"Blue", 1}, {"Yellow", 2}, {"Red", 3},
          {"Green", 4})
QUOR_ENUM(Quor::Framework::PaintColor, {"None", 0}, {"Red", 1}, {"Green", 2}, {"Blue", 3}, {"Yellow", 4},
          {"Purple", 5}, {"Turquoise", 6})
QUOR_ENUM(Quor::Framework::CoinStates, {"WaitSurprise", 0}, {"TakeCoin", 1}, {"WaitForCut", 2}, {"FailedCut", 3},
          {"PaperOff", 4})
QUOR_ENUM(Quor::Framework::Chap02Zone, {"Indian", 0}, {"Russian", 1}, {"French", 2}, {"Japanese", 3},
          {"FinalTeleportation", 4})
QUOR_ENUM(Quor::Framework::InteractableObjects, {"CH1_Rope", 0})
QUOR_ENUM(Quor::Framework::FadeType, {"IN", 0}, {"OUT", 1}, {"TO", 2})
QUOR_ENUM(Quor::Framework::FollowMode, {"Instant", 0}, {"Constant", 1}, {"Smooth", 2})
QUOR_ENUM(Quor::Framework::ComponentTypes, {"Animation", 0}, {"InteractableObject", 1}, {"Collider", 2},
          {"PhysicsBody", 3}, {"Sprite", 4}, {"StateMachine", 5}, {"TextLabel", 6}, {"Localize", 7})
