// filecoder <input> <output>: codes a file with Zentabrel's own coder, the way the program's data
// files are coded. The build runs it to turn the phone database we author into TavikDB.dat.
#include "HuffmanCoder.h"

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputws(L"usage: filecoder <input> <output>\n", stderr);
        return 2;
    }
    zentabrel::HuffmanCoder coder;
    const long result = coder.EncodeFile(argv[1], argv[2]);
    if (result != zentabrel::kResultOk) {
        std::fwprintf(stderr, L"filecoder: coding failed with result code %ld\n", result);
        return 1;
    }
    return 0;
}
