#pragma once

namespace sw::merge {

// `stickerwrite merge ...`: argv[0] is "merge". Returns the exit status.
int runMerge(int argc, char** argv);

}  // namespace sw::merge
