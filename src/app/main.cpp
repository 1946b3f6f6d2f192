#include "engine/core/Engine.h"

int main() {
    engine::Engine engine;
    engine.Tick(1.f / 60.f);
    return 0;
}
