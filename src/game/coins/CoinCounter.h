#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The player's coin balance on a label, kept up to date as coins come and go.
class CoinCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;

    void Start() override { Refresh(); }
    void Update() override;

private:
    void Refresh();
    int shown_ = -1;
};
