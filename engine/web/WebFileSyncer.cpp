// The browser's files live in memory and go to the browser's storage whole (WebStorage): there
// is no disk cache to flush, so a flush has nothing to do.
#include "engine/services/FileSyncer.h"

namespace engine {

FileSyncer::FileSyncer(std::string path) : _path(std::move(path)) {}

FileSyncer::~FileSyncer() = default;

bool FileSyncer::flushesInBackground() { return false; }

void FileSyncer::request() {}

bool FileSyncer::flush() { return true; }

}  // namespace engine
