// The browser entry point: starts the page and returns; the browser runs the frames.
#include "web/WebApp.h"

int main() { return web::startWebGame(); }
