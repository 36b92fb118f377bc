#pragma once

#include <string>

#include "engine/render/Renderable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Sorting layer and order in layer, read, copied and set from a state. Each acts when its state is
// entered and finishes. A missing object or renderer is reported with a warning, and the action then
// finishes without acting, so that it cannot hold its state.

// Copies the sorting layer, then the order in layer, from `srcGao`'s SpriteRenderer to `destGao`'s.
class MatchGaoSortingRendererLayer final : public engine::StateAction {
    QUOR_OBJECT(MatchGaoSortingRendererLayer, engine::StateAction)

public:
    engine::FsmTarget destGao;
    engine::FsmTarget srcGao;

    void OnEnter() override;
};

// The same between two sprite renderers; either unset copies nothing, silently.
class MatchSortingRendererLayer final : public engine::StateAction {
    QUOR_OBJECT(MatchSortingRendererLayer, engine::StateAction)

public:
    engine::FsmValue<engine::Handle<engine::SpriteRenderer>> dest{engine::FsmNone};
    engine::FsmValue<engine::Handle<engine::SpriteRenderer>> src{engine::FsmNone};

    void OnEnter() override;
};

// Writes `srcGao`'s sprite layer name, layer id and order into those of the three outputs that are set.
class GetSortingRendererLayer final : public engine::StateAction {
    QUOR_OBJECT(GetSortingRendererLayer, engine::StateAction)

public:
    engine::FsmTarget srcGao{engine::FsmNone};
    engine::FsmValue<std::string> layerName{engine::FsmNone};
    engine::FsmValue<int> layerId{engine::FsmNone};
    engine::FsmValue<int> layerOrder{engine::FsmNone};

    void OnEnter() override;
};

// Gives a renderer (`targetRenderer`, else the first renderer of `targetObject`) the sorting layer
// named `layerString` (an empty name keeps its layer) and the order `layerOrder`.
class SetSortingRendererLayer final : public engine::StateAction {
    QUOR_OBJECT(SetSortingRendererLayer, engine::StateAction)

public:
    engine::FsmTarget targetObject{engine::FsmNone};
    engine::Handle<engine::Renderable> targetRenderer;
    engine::FsmValue<std::string> layerString{std::string()};
    engine::FsmValue<int> layerOrder{0};

    void OnEnter() override;
};

} // namespace Quor::Framework
