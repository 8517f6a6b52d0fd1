#pragma once
// Opening the files the program reads. Anything may stand where one is
// expected: a FIFO, whose opening waits for a writer that never comes, or a
// device such as /dev/zero, which never ends. So every reader opens without
// waiting and takes a regular file only, of a size it can hold.

#include <cstdio>

// Opens path for reading when it is a regular file of at most maxBytes
// bytes. nullptr otherwise, with errno saying why: ENOENT when nothing is
// there, EINVAL for what is not a regular file, EFBIG for a file too large,
// else what the system said.
FILE* OpenFileForReading(const char* path, long long maxBytes);

// Largest text file of ours (the settings, the lists, a ranking table) that
// is read: a great many times what any of them holds.
constexpr long long TextFileMaxBytes = 1 << 20;
