// The browser program: sets up the page (canvas, storage, the art package for the screen's
// scale, sound, links, the stand-ins) and launches the same game the desktop plays.
#pragma once

namespace web {

// Starts everything; the game launches once the saved files and the art package are in.
// Returns at once (the browser runs the frames).
int startWebGame();

}  // namespace web
