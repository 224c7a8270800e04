// Scripted play: one command a line, run against a HeadlessRunner.
//   wait SECONDS | frames N | tap X Y | press X Y | move X Y | release X Y
//   key NAME | screenshot PATH | clock +SECONDS | quit
// Points are design points, origin bottom left; NAME is one of the engine's
// key names (KeyNames.h), in any case. Blank lines are ignored, and a word
// that starts with '#' begins a comment ("clock +21600  # six hours"). The
// whole script is checked before anything
// runs, so a bad line stops the run with its line number and reason.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class HeadlessRunner;

struct ScriptCommand {
    enum class Kind { Wait, Frames, Tap, Press, Move, Release, Key, Screenshot, Clock, Quit };
    Kind kind;
    int line = 0;
    double seconds = 0;  // Wait, Clock
    int frames = 0;      // Frames
    Vec2 point;          // Tap, Press, Move, Release
    std::string text;    // Key, Screenshot
};

class Script {
public:
    // False with error = "script.txt:3: tap needs X and Y, got 'tap 10'".
    static bool parse(const std::string& text, const std::string& sourceName, Script& out,
                      std::string& error);
    static bool load(const std::string& path, Script& out, std::string& error);

    // Runs every command; false if one failed (a screenshot that could not
    // be written). Stops at quit.
    bool run(HeadlessRunner& runner) const;

    const std::vector<ScriptCommand>& commands() const { return _commands; }
    const std::string& sourceName() const { return _source; }

private:
    std::vector<ScriptCommand> _commands;
    std::string _source;
};

}  // namespace engine
