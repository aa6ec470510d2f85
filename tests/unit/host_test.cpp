// Host start-up, files, scrambled sources and the console channel.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "host/channel.h"
#include "host/files.h"
#include "host/kernel_init.h"
#include "host/platform/codepage.h"
#include "host/platform/global_blocks.h"
#include "host/startup.h"
#include "kernel/eval/process.h"
#include "kernel/hooks.h"
#include "kernel/prims/registry.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "tests/unit/test_kernel.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own as boot folder and current paths to return to. The boot
// folder is set before the base SetUp because the prefix is settled when the kernel is built; a
// later change needs another kernelInit to take effect.
class HostTest : public KernelTest {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folders.
    folder = fs::temp_directory_path() / ("logo-host-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
    start = fs::current_path();
    ASSERT_TRUE(setBootFolder(folder.c_str()));
    KernelTest::SetUp();
  }
  void TearDown() override {
    // Some tests move into the folder, so the process goes back to where it started before the
    // folder is removed. Otherwise the next SetUp would ask for a current directory that no longer
    // exists.
    fs::current_path(start);
    setBootFolder(nullptr);
    fs::remove_all(folder);
  }
  void writeFile(const std::string& name, const std::string& bytes) {
    // Binary mode and an explicit length write the bytes as given, including NUL bytes and line
    // ends.
    std::ofstream out(folder / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path folder;
  fs::path start;
};

// Looks up the primitive bound to a name. In the value returned, data selects the handler and aux
// holds the number of inputs, which is what the tests below read from it.
Value binding(const char* name) {
  Value word{T_WORD, 0, internSymbol(name)};
  Value b{0, 0, 0};
  getProperty(&word, &b, PROP_PRIMITIVE);
  return b;
}

void pushWord(const std::string& text) {
  Value v{0, 0, 0};
  makeWordValue(T_WORD, text.c_str(), &v);
  pushValue(&v);
  clearValue(&v);
}

void pushNumber(double d) {
  Value v{0, 0, 0};
  setNumber(d, &v);
  pushValue(&v);
}

// Calls the primitive bound to the name; the ErrorCode it raised, or -1.
int call(const char* name) {
  try {
    // The handler takes its inputs from the stack, so a test pushes them first, in the order the
    // primitive names them.
    primitiveHandlerAt(binding(name).data)();
  } catch (const LogoError& e) {
    return e.code;
  }
  return -1;
}

std::string text(const Value& v) { return valueText(&v); }

TEST_F(HostTest, BootPrefixIsTheExecutablesFolderUnlessGiven) {
  ASSERT_EQ(call("bootprefix"), -1);
  EXPECT_EQ(reg_result.type, static_cast<uint32_t>(T_STRING));
  // The folder is made canonical because the temporary directory may be reached through a symbolic
  // link. The prefix ends in a slash, so a file name can be appended directly.
  EXPECT_EQ(text(reg_result), fs::canonical(folder).string() + "/");
  // With no boot folder given, a rebuilt kernel falls back to the folder of the running program.
  // The substr below cuts after the last slash and keeps the slash.
  setBootFolder(nullptr);
  kernelInit();
  ASSERT_EQ(call("bootprefix"), -1);
  std::string exe = fs::canonical("/proc/self/exe").string();
  EXPECT_EQ(text(reg_result), exe.substr(0, exe.rfind('/') + 1));
}

TEST_F(HostTest, PathGetsTheBootFolderInFrontOnceAndComesBack) {
  std::string running = std::getenv("PATH");
  // rfind with position 0 can match only at the start, which makes this a test for a leading
  // prefix and its colon.
  ASSERT_EQ(running.rfind(bootPrefix + ":", 0), 0u) << running;
  std::string original = running.substr(bootPrefix.size() + 1);
  // Shutdown must give back exactly the value found at start-up, without the prefix and its colon.
  kernelShutdown();
  EXPECT_EQ(std::string(std::getenv("PATH")), original);
  setenv("PATH", "/x:/y", 1);
  kernelInit();
  kernelInit();  // a rebuilt kernel prefixes the original value once
  EXPECT_EQ(std::string(std::getenv("PATH")), bootPrefix + ":/x:/y");
  kernelShutdown();
  EXPECT_EQ(std::string(std::getenv("PATH")), "/x:/y");
  // With PATH unset, the prefix stands alone without a colon, and shutdown removes the variable
  // again instead of leaving it empty.
  unsetenv("PATH");
  kernelInit();
  EXPECT_EQ(std::string(std::getenv("PATH")), bootPrefix);
  kernelShutdown();
  EXPECT_EQ(std::getenv("PATH"), nullptr);
  // The rest of the test program needs the real search path, so it is put back by hand.
  setenv("PATH", original.c_str(), 1);
}

TEST_F(HostTest, SetprefixChangesTheDirectoryAndNotTheBootPrefix) {
  fs::create_directories(folder / "sub");
  pushWord((folder / "sub").string());
  ASSERT_EQ(call("chdir"), -1);
  EXPECT_EQ(fs::current_path(), fs::canonical(folder / "sub"));
  ASSERT_EQ(call("bootprefix"), -1);
  EXPECT_EQ(text(reg_result), fs::canonical(folder).string() + "/");
  pushWord((folder / "missing").string());
  // A failed change raises ERR_SYSTEM with the system's own message in errorText, and the current
  // directory stays where the last successful call put it.
  EXPECT_EQ(call("setprefix"), ERR_SYSTEM);
  EXPECT_NE(std::strstr(currentProcess->errorText, "No such file"), nullptr)
      << currentProcess->errorText;
  EXPECT_EQ(fs::current_path(), fs::canonical(folder / "sub"));
  // The two names share one handler, so what was shown for one holds for the other.
  EXPECT_EQ(binding("chdir").data, binding("setprefix").data);
}

// A folder counts as a file here, and a missing path answers 0 without an error. Only the empty
// name is refused with a raise.
TEST_F(HostTest, FileTestSeesFilesAndFolders) {
  writeFile("a.txt", "x");
  struct Case { std::string path; int expected; } cases[] = {
      {(folder / "a.txt").string(), 1}, {folder.string(), 1}, {(folder / "none").string(), 0},
  };
  for (const Case& c : cases) {
    pushWord(c.path);
    ASSERT_EQ(call("file?"), -1) << c.path;
    EXPECT_EQ(reg_result.type, static_cast<uint32_t>(T_BOOLEAN)) << c.path;
    EXPECT_EQ(static_cast<int>(reg_result.data), c.expected) << c.path;
  }
  pushWord("");
  EXPECT_EQ(call("file?"), ERR_DOES_NOT_LIKE_RESULT);
}

TEST_F(HostTest, FiletostringReadsTheWholeFile) {
  writeFile("empty", "");
  // The length is given so that all five bytes reach the file. As a text the result ends at the
  // first NUL, which is why "ab" is expected.
  writeFile("zero", std::string("ab\0cd", 5));
  std::string big(5000, 'q');
  writeFile("big", big);
  struct Case { const char* name; std::string expected; } cases[] = {
      {"empty", ""}, {"zero", "ab"}, {"big", big},
  };
  for (const Case& c : cases) {
    pushWord((folder / c.name).string());
    ASSERT_EQ(call("filetostring"), -1) << c.name;
    EXPECT_EQ(reg_result.type, static_cast<uint32_t>(T_STRING)) << c.name;
    EXPECT_EQ(text(reg_result), c.expected) << c.name;
  }
  std::string missing = (folder / "nothing.txt").string();
  pushWord(missing);
  // A missing file is reported as a disliked input, with the full path in reg_result for the
  // message.
  EXPECT_EQ(call("filetostring"), ERR_DOES_NOT_LIKE_RESULT);
  EXPECT_EQ(text(reg_result), missing);
}

// A whole-file read stops at what the arena could hold: a regular file by
// its size, before anything is read; a device that never ends and a pipe
// by what they deliver, so a pipe is read to its end.
TEST_F(HostTest, WholeFileReadsStopAtTheArenasSize) {
  fs::path sparse = folder / "sparse";
  { std::ofstream touch(sparse); }
  fs::resize_file(sparse, 1ull << 33);  // 8 GB of nothing on disk
  fs::path fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a pipe for writing waits until someone opens it for reading, so the writer needs its
  // own thread while the primitive reads on this one. A pipe reports no useful size, so the reader
  // has to go on until the writer closes it.
  std::thread writer([&fifo] {
    std::ofstream out(fifo, std::ios::binary);
    std::string chunk(100000, 'p');
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  });
  pushWord(fifo.string());
  EXPECT_EQ(call("filetostring"), -1);
  writer.join();
  EXPECT_EQ(std::strlen(nodeText(reg_result.data)), 100000u);
  // Lets go of the large text before the next reads, which have to fail for their own size alone.
  clearValue(&reg_result);
  fs::create_symlink("/dev/zero", folder / "zero");
  for (const char* name : {"sparse", "zero"}) {
    pushWord((folder / name).string());
    EXPECT_EQ(call("filetostring"), ERR_OUT_OF_SPACE) << name;
    pushWord(name);  // "eload" reads from the boot folder
    EXPECT_EQ(call("eload"), ERR_OUT_OF_SPACE) << name;
  }
}

TEST_F(HostTest, ScramblingIsItsOwnInverseWithAPeriodOf91) {
  std::string original = "to square :x\r\noutput :x * :x\r\nend\r\n";
  std::string bytes = original;
  scrambleBuffer(bytes.data(), bytes.size());
  EXPECT_NE(bytes, original);
  scrambleBuffer(bytes.data(), bytes.size());
  EXPECT_EQ(bytes, original);
  // Over zero bytes the outcome depends on the position only, so repeats show the period directly:
  // positions 0 and 91, 5 and 96, and 1 and 183, which lie two periods apart.
  std::string zeros(200, '\0');
  scrambleBuffer(zeros.data(), zeros.size());
  EXPECT_EQ(zeros[0], zeros[91]);
  EXPECT_EQ(zeros[5], zeros[96]);
  EXPECT_EQ(zeros[1], zeros[183]);
}

TEST_F(HostTest, EloadDefinesFromAScrambledSourceInTheBootFolder) {
  std::string source = "to square :x\noutput :x * :x\nend\nprint 3\n";
  // Scrambling is its own inverse, so the call that decodes a source also prepares the file.
  scrambleBuffer(source.data(), source.size());
  writeFile("lib.dll", source);
  fs::create_directories(folder / "elsewhere");
  fs::current_path(folder / "elsewhere");  // eload ignores the current directory
  pushWord("lib.dll");
  ASSERT_EQ(call("eload"), -1) << currentProcess->errorText;
  EXPECT_NE(binding("square").type, static_cast<uint32_t>(T_NOTHING));
  // The source ends in an instruction, yet eload itself hands back no value.
  EXPECT_EQ(reg_result.type, static_cast<uint32_t>(T_NOTHING));
  pushWord("absent.dll");
  EXPECT_EQ(call("eload"), ERR_DOES_NOT_LIKE_RESULT);
  EXPECT_EQ(text(reg_result), "absent.dll");
}

// The code page follows LC_CTYPE, also when the locale it names is not
// installed on this machine.
TEST_F(HostTest, CodePageFollowsTheCtypeLocale) {
  const char* saved = std::getenv("LC_ALL");
  // The text is copied because a later setenv may invalidate the pointer from getenv. Afterwards
  // only the test for null still uses the pointer, to tell an unset variable from an empty one.
  std::string keep = saved != nullptr ? saved : "";
  const struct {
    const char* locale;
    CodePage page;
  } cases[] = {{"C.UTF-8", CodePage::Utf8}, {"C", CodePage::Windows1252}, {"POSIX", CodePage::Windows1252},
               {"xx_YY.utf8", CodePage::Utf8}, {"xx_YY.ISO-8859-1", CodePage::Windows1252}};
  for (const auto& c : cases) {
    // LC_ALL overrides the other locale variables, so the case decides the answer whatever the
    // machine has set. The name is judged by its ending: "utf8" without the hyphen counts too, and
    // names without a character set mean Windows-1252.
    setenv("LC_ALL", c.locale, 1);
    EXPECT_EQ(localeCodePage(), c.page) << c.locale;
  }
  if (saved != nullptr)
    setenv("LC_ALL", keep.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

// The same bytes C3 84 are two characters in Windows-1252 and one in UTF-8, and a character above
// U+FFFF becomes two units. Malformed UTF-8 does not come back as it was, which is why the table
// has a separate column for the way back.
TEST_F(HostTest, CodePageConversionsToAndFromUtf16) {
  const struct {
    CodePage page;
    std::string text;
    std::u16string units;
    std::string back;  // the text made again from the units
  } cases[] = {
      {CodePage::Windows1252, "AB", u"AB", "AB"},
      {CodePage::Windows1252, "\xC4\x80\x9F", u"\u00C4\u20AC\u0178", "\xC4\x80\x9F"},
      {CodePage::Windows1252, "\xC3\x84", u"\u00C3\u201E", "\xC3\x84"},
      {CodePage::Utf8, "\xC3\x84\xE2\x82\xAC", u"\u00C4\u20AC", "\xC3\x84\xE2\x82\xAC"},
      {CodePage::Utf8, "\xF0\x9F\x98\x80", u"\U0001F600", "\xF0\x9F\x98\x80"},
      // A stray continuation byte and a cut sequence: one replacement each.
      {CodePage::Utf8, "a\x84" "b\xC3", u"a\uFFFDb\uFFFD", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    setCodePage(c.page);
    EXPECT_EQ(codePageToUtf16(c.text.data(), c.text.size()), c.units) << c.text;
    EXPECT_EQ(utf16ToCodePage(c.units), c.back) << c.text;
  }
  setCodePage(CodePage::Utf8);
  EXPECT_EQ(utf16ToCodePage(u"\xD800x"), "\xEF\xBF\xBDx");  // a lone surrogate
  setCodePage(CodePage::Windows1252);
  EXPECT_EQ(utf16ToCodePage(u"\u4E2D"), "?");
}

// The handlers take their inputs from the stack, so the counts bound to the names must agree with
// what they pop.
TEST_F(HostTest, HostPrimitivesAreBoundInOrderWithTheirCounts) {
  struct Case { const char* name; uint32_t inputs; } cases[] = {
      {"mousetrap", 1}, {"speakDBCS", 1}, {"memorytofile", 3}, {".quit", 0}, {"dllprim", 4},
      {"wndproc1addr", 0}, {"copyrecorddata", 3}, {"chartype", 1}, {"oleprim", 3},
      {"getobjectcall", 2}, {"closeRecord", 0}, {"setcallback", 3},
  };
  for (const Case& c : cases) {
    Value b = binding(c.name);
    EXPECT_EQ(b.type, static_cast<uint32_t>(T_PRIMITIVE)) << c.name;
    EXPECT_EQ(b.aux, c.inputs) << c.name;
  }
  ASSERT_EQ(wndproc1Template.type, static_cast<uint32_t>(T_LIST));
  EXPECT_EQ(remainingCount(&wndproc1Template), 5);
}

// Global blocks: zeroed when made and when grown, kept across a move,
// and their handles never named twice.
TEST_F(HostTest, GlobalBlocksGrowZeroedAndKeepTheirHandles) {
  GlobalBlockHandle a = globalAlloc(8);
  ASSERT_NE(a, kNoGlobalBlock);
  uint8_t* bytes = globalLock(a);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::count(bytes, bytes + 8, 0), 8);
  std::memcpy(bytes, "abcdefgh", 8);
  // The block is unlocked before it is resized and locked again afterwards, because growing may
  // move it and make the old address useless.
  globalUnlock(a);
  ASSERT_TRUE(globalReAlloc(a, 100000));
  EXPECT_EQ(globalSize(a), 100000u);
  bytes = globalLock(a);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 8), "abcdefgh");
  EXPECT_EQ(std::count(bytes + 8, bytes + 100000, 0), 100000 - 8);
  globalUnlock(a);
  // Shrinking to nothing keeps the handle valid; only globalFree ends it. After that the size
  // reads 0 and a resize is refused.
  ASSERT_TRUE(globalReAlloc(a, 0));
  EXPECT_TRUE(globalValid(a));
  EXPECT_EQ(globalLock(a), nullptr);  // an empty block has no bytes to reach
  globalFree(a);
  EXPECT_FALSE(globalValid(a));
  EXPECT_EQ(globalSize(a), 0u);
  EXPECT_FALSE(globalReAlloc(a, 4));
  GlobalBlockHandle b = globalAlloc(4);
  // A freed handle is not given out again, so a stale one cannot reach a newer block.
  EXPECT_NE(b, a);
  kernelInit();  // a rebuilt kernel releases every block
  EXPECT_FALSE(globalValid(b));
}

// Output without a connection is dropped in silence, so programs that call send or sendl also run
// where no console listens.
TEST_F(HostTest, SendWithoutAConsoleRaisesNothing) {
  pushWord("quiet");
  EXPECT_EQ(call("send"), -1);
  pushNumber(7);
  EXPECT_EQ(call("sendl"), -1);
  EXPECT_EQ(reg_result.type, static_cast<uint32_t>(T_NOTHING));
}

TEST_F(HostTest, ConsoleAddressesMustBeDottedHostAndPort) {
  // Refused are a host name, a missing or empty port, a port above 65535, characters after the
  // port, an empty host and an address of three parts.
  for (const char* bad : {"localhost:4000", "127.0.0.1", "127.0.0.1:", "127.0.0.1:70000",
                          "127.0.0.1:12x", ":4000", "1.2.3:80"})
    EXPECT_FALSE(openConsoleConnection(bad)) << bad;
}

// The end of the kernel: the code given, and a failed boot that had no
// console leaves its message on standard error.
TEST_F(HostTest, ShutdownExitsWithTheCode) {
  // This style starts the test program afresh for each death test instead of continuing from a
  // bare fork, which matters in a program that also uses threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  installHostHooks();  // the fixture's stand-in refuses to exit
  std::strcpy(currentProcess->errorText, "I don't know how to startup");
  EXPECT_EXIT(kernelHooks.shutdown(1), ::testing::ExitedWithCode(1), "I don't know how to startup");
  // The message is still in errorText, but with code 0 nothing may appear on standard error, hence
  // the pattern for an empty output.
  EXPECT_EXIT(kernelHooks.shutdown(0), ::testing::ExitedWithCode(0), "^$");
}

// A listening socket on the loopback address standing in for the console.
struct Peer {
  // -1 marks a descriptor that is not open, so the destructor closes fd only after accept has set
  // it.
  int listener = -1;
  int fd = -1;
  uint16_t port = 0;
  Peer() {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at 0, so the system picks a free one and getsockname reads back which.
    // Fixed numbers could collide with other programs.
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 1);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~Peer() {
    if (fd >= 0) close(fd);
    close(listener);
  }
  // The leading :: reaches the socket function; without it the name would find this method.
  void accept() { fd = ::accept(listener, nullptr, nullptr); }
  void send(const std::string& bytes) { ::send(fd, bytes.data(), bytes.size(), 0); }
  // A stream may deliver the bytes in pieces, so reading goes on until n have come. It returns
  // fewer only when the other side closes or an error occurs, and waits otherwise.
  std::string receive(size_t n) {
    std::string got;
    char buffer[256];
    while (got.size() < n) {
      ssize_t k = recv(fd, buffer, std::min(sizeof buffer, n - got.size()), 0);
      if (k <= 0) break;
      got.append(buffer, static_cast<size_t>(k));
    }
    return got;
  }
  void hangUp() {
    close(fd);
    // Forgetting the descriptor keeps the destructor from closing it a second time.
    fd = -1;
  }
};

class ChannelTest : public HostTest {
 protected:
  // Starts the socket layer, then opens the connection to the address and port on the stack. The
  // listening socket queues the connection, so .debug can finish before accept is called on the
  // same thread.
  void connect() {
    ASSERT_EQ(call(".tcpinit"), -1);
    pushWord("127.0.0.1");
    pushNumber(peer.port);
    ASSERT_EQ(call(".debug"), -1);
    peer.accept();
    ASSERT_GE(peer.fd, 0);
  }
  Peer peer;
};

TEST_F(ChannelTest, SendAndSendlPrintOnTheChannel) {
  connect();
  readText("a [b c] 3.5");
  pushValue(&reg_result);
  ASSERT_EQ(call("send"), -1);
  // The list is printed without its outer brackets, the inner ones stay: eleven characters.
  EXPECT_EQ(peer.receive(11), "a [b c] 3.5");
  // This flag changes sendl only: 255 goes out as 0xff with a line end. hexNumbers must be 0
  // afterwards, so the plain send that follows prints 255 again.
  printTable.hexTraceNumbers = 1;
  pushNumber(255);
  ASSERT_EQ(call("sendl"), -1);
  EXPECT_EQ(peer.receive(6), "0xff\r\n");
  EXPECT_EQ(printTable.hexNumbers, 0);
  pushNumber(255);
  ASSERT_EQ(call("send"), -1);
  EXPECT_EQ(peer.receive(3), "255");
  std::string longText(100000, 'z');
  channelSend(longText.data(), longText.size());
  // Everything must be on its way before receive is called, which would otherwise wait for bytes
  // still held on this side.
  flushChannel();
  EXPECT_EQ(peer.receive(longText.size()).size(), longText.size());
}

TEST_F(ChannelTest, LinesAreSplitJoinedAndOfAnyLength) {
  connect();
  // Two lines arrive at once and must come out one by one, with either kind of line end removed.
  // An empty line gives an empty text, while a null pointer means the stream ended, even if half a
  // line had come.
  peer.send("print 1\r\nprint 2\n");
  EXPECT_STREQ(channelReadLine(), "print 1");
  EXPECT_STREQ(channelReadLine(), "print 2");
  peer.send("\r\n");
  EXPECT_STREQ(channelReadLine(), "");
  std::string longLine = "print [" + std::string(1000, 'w') + "]";
  peer.send(longLine.substr(0, 300));
  peer.send(longLine.substr(300) + "\n");
  EXPECT_EQ(std::string(channelReadLine()), longLine);
  peer.send("half a li");
  peer.hangUp();
  EXPECT_EQ(channelReadLine(), nullptr);
}

TEST_F(ChannelTest, ReceiveTakesBufferedBytesAndLengthsInNetworkOrder) {
  connect();
  // The line and the four length bytes travel together, so reading the line may already take in
  // the length, which must then come from the buffer. The bytes 00 00 01 02 make 1 * 256 + 2 =
  // 258.
  peer.send(std::string("go\n\x00\x00\x01\x02", 7));
  peer.send(std::string(258, 'k'));
  EXPECT_STREQ(channelReadLine(), "go");
  EXPECT_EQ(channelReadLength(), 258);
  std::string got(258, '\0');
  ASSERT_TRUE(channelReceive(got.data(), got.size()));
  EXPECT_EQ(got, std::string(258, 'k'));
  peer.hangUp();
  char one;
  EXPECT_FALSE(channelReceive(&one, 1));
}

// A text cut short by the closing peer: what did come is taken out of the
// channel, never run as a line, and the error names the closed stream.
TEST_F(ChannelTest, AShortReceiveTakesWhatCameAndTellsWhy) {
  connect();
  // Four length bytes, sixteen of text and the closing NUL of the literal make 21. The length
  // announces 65536 bytes, but only 17 follow before the peer hangs up.
  peer.send(std::string("\x00\x01\x00\x00sendl \"injected\n", 21));
  peer.hangUp();
  EXPECT_EQ(channelReadLength(), 65536);
  errno = ENOENT;  // a stale error of some earlier call
  std::string text(65536, '\0');
  EXPECT_FALSE(channelReceive(text.data(), text.size()));
  // The reason must be set by the failed receive itself; the stale ENOENT would otherwise be
  // reported as the cause.
  EXPECT_EQ(errno, ENOTCONN);
  EXPECT_EQ(channelReadLine(), nullptr);
}

}  // namespace
