// Drives the real program as a person would: starts a private Xvfb server
// and zov in it, finds the window by its title, sends keys, moves and drags
// the mouse, opens the pop-up menu and clicks its entries, reads the console
// output and the exit status, and takes screenshots. Every wait polls with a
// time limit; the destructor ends whatever is still running.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zov {

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom, three bytes a pixel

  std::array<int, 3> Pixel(int x, int y) const;
  // Number of pixels for which the test holds.
  int Count(const std::function<bool(int r, int g, int b)>& test) const;
  bool operator==(const Screenshot& other) const;
  bool operator!=(const Screenshot& other) const { return !(*this == other); }
};

struct MenuGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int EntryCount() const;
};

class GuiDriver {
 public:
  GuiDriver();
  ~GuiDriver();
  GuiDriver(const GuiDriver&) = delete;
  GuiDriver& operator=(const GuiDriver&) = delete;

  // Starts Xvfb and zov (working directory and arguments as given) and waits
  // until the window shows its first frame.
  bool Start(const std::string& workingDirectory, const std::vector<std::string>& arguments = {});

  std::string Output() const;       // the standard output so far
  std::string ErrorOutput() const;  // the standard error so far
  bool WaitForOutput(const std::string& text, double timeoutSeconds = 10.0) const;

  // xdotool key names: "p", "2", "Escape", "shift+a" ...
  void Key(const std::string& keyName);
  void Drag(int fromX, int fromY, int toX, int toY);
  // Turns the mouse wheel over the window centre: positive clicks away from
  // the user (up), negative towards.
  void Wheel(int clicks);
  // The window's title as the X server has it.
  std::string WindowTitle() const;
  // Polls until the title contains the text; the last title seen.
  bool WaitForTitle(const std::string& text, std::string& title, double timeoutSeconds = 10.0) const;

  // Opens the pop-up menu at a window position; its geometry on the screen.
  bool OpenMenu(int x, int y, MenuGeometry& menu);
  // Clicks entry index of the open main menu.
  bool ClickMenuEntry(int index);
  // Opens the submenu behind main menu entry mainIndex; its geometry.
  bool OpenSubmenu(int mainIndex, MenuGeometry& submenu);
  // Clicks entry index of the open submenu.
  bool ClickSubmenuEntry(int index);

  bool TakeScreenshot(Screenshot& shot);
  // Polls until a screenshot differs from the one given.
  bool WaitForChange(const Screenshot& before, Screenshot& after, double timeoutSeconds = 5.0);
  // Polls until two screenshots in a row are the same: the program has
  // handled everything sent so far.
  bool WaitForStill(Screenshot& shot, double timeoutSeconds = 5.0);
  // The exit status, or -1 when the program still runs after the timeout or
  // did not exit normally.
  int WaitForExit(double timeoutSeconds = 10.0);
  // A short pause for the program to handle what was sent.
  static void Settle(double seconds = 0.5);

  // Why Start failed.
  const std::string& LastError() const { return lastError; }
  const std::string& WindowId() const { return windowId; }
  const std::string& DisplayName() const { return displayName; }
  pid_t ProgramPid() const { return programPid; }

 private:
  bool Fail(const std::string& reason);
  bool StartServer();
  bool ServerAnswers();
  bool TryServer(const std::string& number);
  bool StartProgram(const std::string& workingDirectory, const std::vector<std::string>& arguments);
  bool FindWindow();
  std::string Run(const std::string& command) const;
  std::vector<MenuGeometry> VisibleMenus() const;
  void ClickAt(int screenX, int screenY);
  void Stop(pid_t& pid, int signal);

  std::string scratch;  // holds the console output and the screenshots
  std::string displayName;
  std::string windowId;
  std::string lastError;
  pid_t serverPid = -1;
  pid_t programPid = -1;
  int exitStatus = -1;
  std::vector<MenuGeometry> openMenus;
};

}  // namespace zov
