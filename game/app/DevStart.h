// Development entry points: scenes the desktop can open straight after the
// launch sequence in place of the intro ("--start match --mode two",
// "--start ui-gallery"), so a match or the widget gallery is one command away.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

struct DevStart {
    std::string name;  // empty: the usual intro
    std::string mode;  // for "match": "single" (the default) or "two"
};

// The names --start accepts, for the help text and error messages.
std::vector<std::string> devStartNames();

// The sprite sheets the entry point's first frame draws from (none for an unknown name), so
// their pages can start decoding before the scene is built.
std::vector<std::string> devStartSheets(const DevStart& start);

// A new scene for the entry point, or null with a one-line reason in error
// (an unknown name, or a scene that failed to build).
engine::Scene* createDevStartScene(const DevStart& start, std::string& error);
