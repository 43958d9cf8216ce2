// Loading a model in the window: the file is read on a thread of its own
// (reader/BackgroundLoad), so the window redraws and answers its keys
// meanwhile; the window's timer asks FinishModelLoad until the model is
// there, and shows the share read in the title and on the console once a
// load takes longer than kShowProgressSeconds.
#pragma once

#include <string>

namespace zov {

constexpr double kShowProgressSeconds = 0.5;

// Starts reading the file; the current model goes at once (the window
// shows the axes meanwhile). A file chosen while another is read waits for
// that one and then takes its place.
void StartModelLoad(const std::string& path);
// True while a model is being read (or waits to be).
bool ModelLoading();
// The file being read, the share of its text read (0 to 1) and the seconds
// since its load started.
const std::string& LoadingPath();
double LoadShare();
double LoadSeconds();
// Once the reader is done the model becomes the current one (its OpenGL
// work done here, on the window's thread) and true is returned; a file
// waiting to be read starts then instead.
bool FinishModelLoad();

}  // namespace zov
