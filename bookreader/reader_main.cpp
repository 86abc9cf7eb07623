// velonara-chm-reader BOOK: the program's book reader (see RunReader).
#include "reader_process.h"

int main(int argc, char **argv)
{
    return RunReader(argc, argv, AnswerRequest);
}
