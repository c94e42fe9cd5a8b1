#pragma once

// The command-line commands, `stickerwrite NAME ...`.

namespace sw {

// `stickerwrite merge ...`: a mailing list, without the screen. argv[0] is the command's name;
// each returns the exit status.
int runMerge(int argc, char** argv);
// `stickerwrite stocks [PATTERN]`: the stocks of labels for page printers that --stock takes.
int runStocks(int argc, char** argv);
// `stickerwrite print --label TITLE | --test ...`: a saved label or the test labels.
int runPrint(int argc, char** argv);

}  // namespace sw
