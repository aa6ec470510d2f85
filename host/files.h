// Whole files, source loading, the value-stream reader and record files,
// and the handles they share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/platform/file_io.h"
#include "host/platform/global_blocks.h"
#include "kernel/prims/registry.h"

// The handles shared by the whole-file primitives, the stream reader and
// the record files (one of each for the whole kernel): so a stream and a
// record file are never open at once, and opening one replaces the handle
// of the other without closing it.
// Where the stream reader's cursor points: nowhere yet (or into a view
// since unmapped), into the mapped view of a file (reads stop at its end),
// or at memory that the program gave (read as it stands).
enum class StreamSource : uint8_t { none, view, memory };

struct HostFiles {
  int currentFile;  // "openfiler", the record writer and reader
  FileView streamView;  // the stream reader's view of a file
  StreamSource streamSource;
  const uint8_t* streamCursor;
  const uint8_t* streamEnd;  // the end of streamView while the source is a view
  GlobalBlockHandle globalBlock;  // "filetoglobal", "openwritehandle", "openreadhandle"
  int32_t recordMode;        // 1 on a file, 0 on globalBlock
  FileView recordView;       // the record reader's view of a file
};
extern HostFiles hostFiles;

// Closes and unmaps what is open, releases the global blocks and forgets
// every handle (start-up).
void resetHostFiles();
// Forgets the record writer's offsets and open records, and the name of
// the last stream.
void resetRecordWriter();
void resetStreamReader();
// The record writer stops writing a file when the shared file is closed
// under it ("closefile", "closeread", "openfiler").
void stopFileWriter();

// Unmaps the view if one is mapped, closes currentFile and leaves the
// record files in memory mode ("closefile", "closeread", "openfiler").
void closeSharedFile(FileView& view);

// Rows of the whole-file and source primitives, of the stream reader and
// of the record writer and reader, in the host's order.
extern const PrimitiveTable filePrimitives;
extern const PrimitiveTable streamPrimitives;
extern const PrimitiveTable recordWriterPrimitives;
extern const PrimitiveTable recordReaderPrimitives;

// Scrambles or descrambles (the same operation) the bytes in place; byte i
// of a scrambled source is text byte i combined with the phrase and mask.
void scrambleBuffer(char* bytes, size_t length);

// The path of the name in the boot folder, and in the source folder
// ("Logo Code/" in the boot folder). A path longer than the system takes
// raises "@ does not like ! as input" (! the word in reg_result).
std::string bootFolderPath(const char* name);
std::string sourceFolderPath(const char* name);

// Opens the file of the path for reading; raises "@ does not like ! as
// input" (! the word in reg_result) when it cannot.
int openNamedFile(const char* path);
