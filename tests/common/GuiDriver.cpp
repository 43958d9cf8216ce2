/*
 * Drives the zov program through a virtual X server for GUI tests, using the xdpyinfo, xdotool and
 * import command-line tools. Each GuiDriver owns a scratch directory, one Xvfb process and one zov
 * process. Start must succeed before any input, menu or screenshot call, because those all use
 * displayName and windowId. Menu clicks are a small state machine in openMenus: OpenMenu, then
 * either ClickMenuEntry or OpenSubmenu followed by ClickSubmenuEntry. The destructor stops both
 * processes and deletes the scratch directory.
 */
#include "common/GuiDriver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "common/TestSupport.h"

namespace zov {

namespace {

using Clock = std::chrono::steady_clock;

// Pixel layout assumed for the freeglut menus: entry height and border width.
constexpr int kMenuEntryHeight = 25;
constexpr int kMenuBorder = 2;

// The condition is checked before the deadline, so even a zero timeout checks it once. It returns
// false only after the deadline has passed.
bool WaitUntil(const std::function<bool()>& done, double timeoutSeconds, double intervalSeconds = 0.05) {
  const auto end = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (true) {
    if (done()) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::duration<double>(intervalSeconds));
  }
}

// Redirects fd to a file (or /dev/null) in a child before exec.
void RedirectTo(int fd, const std::string& path) {
  // If the file cannot be opened, the descriptor stays as inherited.
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0) return;
  dup2(file, fd);
  close(file);
}

std::string QuoteForShell(const std::string& text) {
  std::string quoted = "'";
  // Each single quote closes the quoting, adds an escaped quote and reopens it, so it's becomes
  // 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A binary PPM ("P6", maxval 255) as import writes it.
bool ParsePpm(const std::string& data, Screenshot& shot) {
  std::istringstream in(data);
  std::string magic;
  int maxValue = 0;
  in >> magic >> shot.width >> shot.height >> maxValue;
  if (magic != "P6" || maxValue != 255 || shot.width <= 0 || shot.height <= 0) return false;
  // This consumes the single whitespace byte after maxval, so tellg lands on the first pixel byte.
  in.get();
  const std::size_t size = static_cast<std::size_t>(shot.width) * shot.height * 3;
  const auto offset = static_cast<std::size_t>(in.tellg());
  // A truncated file fails. A 2 x 1 image needs 6 bytes after the header.
  if (data.size() < offset + size) return false;
  shot.rgb.assign(data.begin() + offset, data.begin() + offset + size);
  return true;
}

}  // namespace

std::array<int, 3> Screenshot::Pixel(int x, int y) const {
  // Rows run top to bottom as import writes them, so (0, 0) is the top-left corner. The caller
  // must keep x and y within width and height.
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

int Screenshot::Count(const std::function<bool(int, int, int)>& test) const {
  int count = 0;
  // Counting stops before any partial trailing triple.
  for (std::size_t at = 0; at + 2 < rgb.size(); at += 3) {
    if (test(rgb[at], rgb[at + 1], rgb[at + 2])) ++count;
  }
  return count;
}

bool Screenshot::operator==(const Screenshot& other) const {
  return width == other.width && height == other.height && rgb == other.rgb;
}

// A menu 79 pixels high holds (79 − 4) / 25 = 3 entries.
int MenuGeometry::EntryCount() const { return (height - 2 * kMenuBorder) / kMenuEntryHeight; }

// The scratch directory holds zov's stdout.txt and stderr.txt and the latest screenshot.
GuiDriver::GuiDriver() { scratch = MakeTempDirectory(); }

GuiDriver::~GuiDriver() {
  // zov is killed outright while Xvfb gets SIGTERM to shut down. Stop ignores a pid that was never
  // set.
  Stop(programPid, SIGKILL);
  Stop(serverPid, SIGTERM);
  if (!scratch.empty()) (void)std::system(("rm -rf " + QuoteForShell(scratch)).c_str());
}

void GuiDriver::Stop(pid_t& pid, int signal) {
  if (pid <= 0) return;
  kill(pid, signal);
  int status = 0;
  // The process gets five seconds to end, then SIGKILL and a blocking waitpid reap it. Setting pid
  // to -1 afterwards makes a second Stop do nothing.
  const bool ended = WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 5.0);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  pid = -1;
}

// On a busy machine a fresh server now and then refuses its first client;
// a start that shows no window is tried again on a new server.
bool GuiDriver::Start(const std::string& workingDirectory, const std::vector<std::string>& arguments) {
  // At most three attempts are made. A server that fails to start or answer only moves on to the
  // next attempt. A failed fork of zov ends at once. A missing window stops both processes before
  // retrying. lastError keeps the latest reason.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!StartServer()) {
      Fail("Xvfb did not start");
      continue;
    }
    if (!ServerAnswers()) {
      Fail("Xvfb on " + displayName + " accepts no client");
      Stop(serverPid, SIGTERM);
      continue;
    }
    if (!StartProgram(workingDirectory, arguments)) return Fail("zov did not start");
    if (FindWindow()) return true;
    Stop(programPid, SIGKILL);
    Stop(serverPid, SIGTERM);
  }
  return false;
}

bool GuiDriver::ServerAnswers() {
  // xdpyinfo exits with 0 only after it has connected, so this polls every 0.1 s for up to 15 s
  // until a client gets in.
  const std::string probe = "xdpyinfo -display " + displayName + " >/dev/null 2>&1";
  return WaitUntil([&] { return std::system(probe.c_str()) == 0; }, 15.0, 0.1);
}

// Xvfb picks a free display number itself and reports it through -displayfd
// once it accepts connections, so parallel tests never collide.
bool GuiDriver::Fail(const std::string& reason) {
  // Always returns false, so callers can write `return Fail(...)`.
  lastError = reason;
  return false;
}

// Each server gets an explicit display number and reports through
// -displayfd once it accepts connections. With an explicit number Xvfb takes
// the display's lock before it touches any socket, so a number in use makes
// it end at once and the next number is tried. (Letting Xvfb pick the number
// itself is not safe: two servers starting together can take each other's
// socket away.) Numbers start from the process id to spread parallel tests.
bool GuiDriver::StartServer() {
  // The first number is 100 to 899. Process 1234 starts at 100 + 434 = :534 and tries up to :573.
  const int first = 100 + static_cast<int>(getpid() % 800);
  for (int attempt = 0; attempt < 40; ++attempt) {
    const std::string number = std::to_string(first + attempt);
    if (TryServer(number)) {
      displayName = ":" + number;
      return true;
    }
  }
  return false;
}

bool GuiDriver::TryServer(const std::string& number) {
  int channel[2];
  // Xvfb writes the display number and a newline to the write end once it accepts connections.
  if (pipe(channel) != 0) return false;
  serverPid = fork();
  if (serverPid == 0) {
    close(channel[0]);
    RedirectTo(STDOUT_FILENO, "/dev/null");
    RedirectTo(STDERR_FILENO, "/dev/null");
    const std::string display = ":" + number;
    const std::string fd = std::to_string(channel[1]);
    execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent closes its copy of the write end, so a server that dies gives end-of-file at once
  // instead of a 10 s wait.
  close(channel[1]);
  std::string reported;
  pollfd waiting{channel[0], POLLIN, 0};
  // Each byte waits up to 10 s. Reading ends on timeout, end-of-file, error or newline.
  while (poll(&waiting, 1, 10000) > 0) {
    char c = 0;
    if (read(channel[0], &c, 1) != 1 || c == '\n') break;
    reported += c;
  }
  close(channel[0]);
  // Anything but the requested number, including an empty report from a server that ended, stops
  // that server. Stop also reaps one that has already exited.
  if (reported == number) return true;
  Stop(serverPid, SIGTERM);
  return false;
}

bool GuiDriver::StartProgram(const std::string& workingDirectory, const std::vector<std::string>& arguments) {
  programPid = fork();
  if (programPid == 0) {
    // A failed chdir exits with 126, the same convention as in ChildProcess.
    if (chdir(workingDirectory.c_str()) != 0) _exit(126);
    setenv("DISPLAY", displayName.c_str(), 1);
    RedirectTo(STDOUT_FILENO, scratch + "/stdout.txt");
    RedirectTo(STDERR_FILENO, scratch + "/stderr.txt");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ZOV_BINARY));
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(ZOV_BINARY, argv.data());
    _exit(127);
  }
  return programPid > 0;
}

// Generous limits: on a busy machine the program may take long to start,
// and polling ends the wait as soon as the window is there.
// The window counts as found once it shows its first frame: the frame is
// cleared to 0.6 grey, and the corners hold no geometry.
bool GuiDriver::FindWindow() {
  const bool found = WaitUntil(
      [&] {
        // xdotool prints one window id per line, and the first id goes into windowId. Empty output
        // fails the extraction and the poll goes on.
        std::istringstream ids(Run("xdotool search --onlyvisible --name '^zov: VRML-Viewer'"));
        return static_cast<bool>(ids >> windowId);
      },
      30.0, 0.1);
  if (!found) {
    // A zero timeout checks once: the exit status if zov has ended, -1 if it still runs.
    const int status = WaitForExit(0.0);
    return Fail("no window titled \"zov: VRML-Viewer\" on " + displayName +
                (status >= 0 ? "; zov ended with status " + std::to_string(status) : "") + "; its errors: " +
                ErrorOutput());
  }
  Screenshot shot;
  const bool drawn = WaitUntil(
      [&] {
        // 0.6 grey is 0.6 × 255 = 153 in each channel, and the corner pixel is compared with that.
        return TakeScreenshot(shot) && shot.Pixel(0, 0) == std::array<int, 3>{153, 153, 153};
      },
      30.0, 0.1);
  if (drawn) return true;
  // An empty rgb means no screenshot ever parsed.
  if (shot.rgb.empty()) return Fail("no screenshot of window " + windowId);
  const auto p = shot.Pixel(0, 0);
  return Fail("the window shows no frame; corner pixel " + std::to_string(p[0]) + " " + std::to_string(p[1]) +
              " " + std::to_string(p[2]));
}

std::string GuiDriver::Run(const std::string& command) const {
  // DISPLAY is set per command, and stderr is discarded so only stdout is returned. A popen
  // failure gives empty output.
  const std::string full = "DISPLAY=" + displayName + " " + command + " 2>/dev/null";
  std::string output;
  FILE* pipe = popen(full.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer;
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  pclose(pipe);
  return output;
}

std::string GuiDriver::Output() const { return ReadFile(scratch + "/stdout.txt"); }

std::string GuiDriver::ErrorOutput() const { return ReadFile(scratch + "/stderr.txt"); }

bool GuiDriver::WaitForOutput(const std::string& text, double timeoutSeconds) const {
  return WaitUntil([&] { return Output().find(text) != std::string::npos; }, timeoutSeconds);
}

void GuiDriver::Key(const std::string& keyName) {
  Run("xdotool key --window " + windowId + " " + QuoteForShell(keyName));
}

void GuiDriver::Drag(int fromX, int fromY, int toX, int toY) {
  // The button is pressed at the start, then four evenly spaced moves follow. A drag from (0, 0)
  // to (100, 40) passes (25, 10), (50, 20) and (75, 30) and ends at (100, 40).
  Run("xdotool mousemove --window " + windowId + " " + std::to_string(fromX) + " " + std::to_string(fromY) +
      " mousedown 1");
  const int steps = 4;
  for (int i = 1; i <= steps; ++i) {
    const int x = fromX + (toX - fromX) * i / steps;
    const int y = fromY + (toY - fromY) * i / steps;
    Run("xdotool mousemove --window " + windowId + " " + std::to_string(x) + " " + std::to_string(y));
  }
  // The release happens wherever the pointer last moved.
  Run("xdotool mouseup 1");
}

void GuiDriver::Wheel(int clicks) {
  if (clicks == 0) return;
  // X reports wheel up as button 4 and down as button 5. The clicks go to the window point (200,
  // 200), 50 ms apart.
  const int button = clicks > 0 ? 4 : 5;
  Run("xdotool mousemove --window " + windowId + " 200 200 click --repeat " + std::to_string(std::abs(clicks)) +
      " --delay 50 " + std::to_string(button));
}

std::string GuiDriver::WindowTitle() const {
  std::string title = Run("xdotool getwindowname " + windowId);
  while (!title.empty() && title.back() == '\n') title.pop_back();
  return title;
}

bool GuiDriver::WaitForTitle(const std::string& text, std::string& title, double timeoutSeconds) const {
  // `title` is updated on every poll, so after a timeout it holds the last title seen.
  return WaitUntil([&] { return (title = WindowTitle()).find(text) != std::string::npos; }, timeoutSeconds);
}

std::vector<MenuGeometry> GuiDriver::VisibleMenus() const {
  std::vector<MenuGeometry> menus;
  // Menus are matched by their exact window title. Each one's geometry comes from KEY=value lines,
  // and keys that are missing leave the MenuGeometry values as they were.
  std::istringstream ids(Run("xdotool search --onlyvisible --name '^freeglut menu$'"));
  std::string id;
  while (ids >> id) {
    std::istringstream shell(Run("xdotool getwindowgeometry --shell " + id));
    MenuGeometry menu;
    std::string line;
    while (std::getline(shell, line)) {
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string key = line.substr(0, eq);
      const int value = std::atoi(line.c_str() + eq + 1);
      if (key == "X") menu.x = value;
      if (key == "Y") menu.y = value;
      if (key == "WIDTH") menu.width = value;
      if (key == "HEIGHT") menu.height = value;
    }
    menus.push_back(menu);
  }
  return menus;
}

// A menu stays open after a click of the right button and takes the next
// left click; a press-drag-release does not select under Xvfb.
bool GuiDriver::OpenMenu(int x, int y, MenuGeometry& menu) {
  // Stale menu state is dropped first. Success needs exactly one visible menu within five seconds.
  openMenus.clear();
  Run("xdotool mousemove --window " + windowId + " " + std::to_string(x) + " " + std::to_string(y) +
      " click 3");
  std::vector<MenuGeometry> menus;
  if (!WaitUntil([&] { return (menus = VisibleMenus()).size() == 1; }, 5.0)) return false;
  menu = menus[0];
  openMenus = menus;
  return true;
}

void GuiDriver::ClickAt(int screenX, int screenY) {
  // These are screen coordinates, not window ones. The pause lets the menu follow the pointer
  // before the click.
  Run("xdotool mousemove " + std::to_string(screenX) + " " + std::to_string(screenY));
  Settle(0.2);
  Run("xdotool click 1");
}

namespace {

int EntryCentreY(const MenuGeometry& menu, int index) {
  // An entry centre lies border + half an entry + whole entries below the top. For a menu at y
  // 100, entry 2 is at 100 + 2 + 12 + 50 = 164.
  return menu.y + kMenuBorder + kMenuEntryHeight / 2 + kMenuEntryHeight * index;
}

}  // namespace

bool GuiDriver::ClickMenuEntry(int index) {
  // OpenMenu must come first. The click closes the menus, so the state is cleared.
  if (openMenus.empty()) return false;
  const MenuGeometry& menu = openMenus[0];
  ClickAt(menu.x + menu.width / 2, EntryCentreY(menu, index));
  openMenus.clear();
  return true;
}

bool GuiDriver::OpenSubmenu(int mainIndex, MenuGeometry& submenu) {
  // Only the main menu may be open. Hovering an entry opens its submenu, and the submenu is the
  // listed menu not at the main menu's position.
  if (openMenus.size() != 1) return false;
  const MenuGeometry main = openMenus[0];
  Run("xdotool mousemove " + std::to_string(main.x + main.width / 2) + " " +
      std::to_string(EntryCentreY(main, mainIndex)));
  std::vector<MenuGeometry> menus;
  if (!WaitUntil([&] { return (menus = VisibleMenus()).size() == 2; }, 5.0)) return false;
  for (const auto& m : menus) {
    if (m.x != main.x || m.y != main.y) submenu = m;
  }
  openMenus = {main, submenu};
  return true;
}

// The pointer travels along the submenu's first entry, so the submenu stays
// open while it moves to the entry.
bool GuiDriver::ClickSubmenuEntry(int index) {
  if (openMenus.size() != 2) return false;
  const MenuGeometry& sub = openMenus[1];
  Run("xdotool mousemove " + std::to_string(sub.x + sub.width / 2) + " " +
      std::to_string(EntryCentreY(sub, 0)));
  Settle(0.2);
  ClickAt(sub.x + sub.width / 2, EntryCentreY(sub, index));
  openMenus.clear();
  return true;
}

bool GuiDriver::TakeScreenshot(Screenshot& shot) {
  const std::string file = scratch + "/shot.ppm";
  // The old file is removed so that a failed import cannot return the previous screenshot.
  std::remove(file.c_str());
  Run("import -window " + windowId + " -depth 8 ppm:" + QuoteForShell(file));
  return ParsePpm(ReadFile(file), shot);
}

bool GuiDriver::WaitForChange(const Screenshot& before, Screenshot& after, double timeoutSeconds) {
  // The screenshots differ when their size or any byte differs.
  return WaitUntil([&] { return TakeScreenshot(after) && after != before; }, timeoutSeconds, 0.1);
}

bool GuiDriver::WaitForStill(Screenshot& shot, double timeoutSeconds) {
  Screenshot previous;
  if (!TakeScreenshot(previous)) return false;
  // Screenshots 0.2 s apart are compared until two in a row match, and `shot` holds the last one.
  // The interval is zero because Settle already spaces the polls.
  return WaitUntil(
      [&] {
        Settle(0.2);
        if (!TakeScreenshot(shot)) return false;
        const bool same = shot == previous;
        previous = shot;
        return same;
      },
      timeoutSeconds, 0.0);
}

int GuiDriver::WaitForExit(double timeoutSeconds) {
  // Once zov has been reaped, the status from that wait is returned again.
  if (programPid <= 0) return exitStatus;
  int status = 0;
  if (!WaitUntil([&] { return waitpid(programPid, &status, WNOHANG) == programPid; }, timeoutSeconds)) {
    return -1;
  }
  programPid = -1;
  // An exit by signal gives -1 here, unlike the 128 + signal of ChildOutcome.
  exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return exitStatus;
}

void GuiDriver::Settle(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace zov
