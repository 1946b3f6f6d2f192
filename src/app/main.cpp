#include <cstdio>
#include <string>
#include <vector>

#include "DemoScene.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Host.h"
#include "engine/core/SceneRegistry.h"

int main(int argc, char** argv) {
    engine::Host::Options options;
    std::string error;
    if (!engine::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "inkparlour: %s\n%s", error.c_str(), engine::CommandLine::Usage());
        return 2;
    }
    options.requiredAssets = EngineDemoAssets();
    engine::Host host(options);
    return host.Run([] { engine::SceneRegistry::Add("EngineDemo", BuildEngineDemoScene); });
}
