// Loading one model written in X3D's XML encoding and in the classic VRML
// text: the 20 MB comparison model (90 tori of 3,000 quads, every other one
// with a crease angle, each Shape with its Material) written both ways with
// the same numbers. Each load runs in a child process of its own, so the
// peak resident size is the load's alone; the pair benchmark alternates
// the two encodings and reports the medians of the per-pair ratios
// (XML / classic), so load from other processes hits both alike.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "reader/Model.h"

namespace {

// The directory of the generated models, removed with them when the
// benchmarks end (a plain array: it outlives every destructor).
char madeDirectory[] = "/tmp/zovformats.XXXXXX";

void RemoveMadeDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(madeDirectory, ignored);
}

std::string WorkDirectory() {
  static std::string directory = [] {
    const char* made = mkdtemp(madeDirectory);
    if (made != nullptr) std::atexit(RemoveMadeDirectory);
    std::string path = made != nullptr ? made : "/tmp";
    if (chdir(path.c_str()) != 0) path = ".";  // the loading messages go to log.zov here
    return path;
  }();
  return directory;
}

struct Torus {
  std::vector<double> points;  // x y z
  std::vector<int> quads;      // four corners each
};

// The torus of the comparison model: nu x nv quads, its tube wobbling.
Torus MakeTorus(double bigRadius, double radius, int nu, int nv, double wobble, double phase) {
  constexpr double kTwoPi = 6.283185307179586;
  Torus t;
  for (int j = 0; j < nv; ++j) {
    const double v = kTwoPi * j / nv;
    for (int i = 0; i < nu; ++i) {
      const double u = kTwoPi * i / nu;
      const double rr = radius * (1.0 + wobble * std::sin(5 * u + phase) * std::cos(3 * v));
      t.points.insert(t.points.end(), {(bigRadius + rr * std::cos(u)) * std::cos(v), rr * std::sin(u),
                                       (bigRadius + rr * std::cos(u)) * std::sin(v)});
    }
  }
  for (int j = 0; j < nv; ++j) {
    for (int i = 0; i < nu; ++i) {
      t.quads.insert(t.quads.end(), {j * nu + i, j * nu + (i + 1) % nu, ((j + 1) % nv) * nu + (i + 1) % nu,
                                     ((j + 1) % nv) * nu + i});
    }
  }
  return t;
}

std::string Format(const char* format, double a, double b = 0, double c = 0) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// The numbers of one Shape, written as both encodings write them.
struct ShapeText {
  std::string colour, crease, points, indices;
};

std::vector<ShapeText> ManyShapes() {
  std::vector<ShapeText> shapes;
  constexpr int kGroups = 30, kPerGroup = 3;
  for (int k = 0; k < kGroups * kPerGroup; ++k) {
    const int s = k % kPerGroup;
    Torus torus = MakeTorus(1.6 + 0.1 * (k % 7), 0.35 + 0.05 * (k % 5), 50, 60, 0.15, 0.37 * k);
    ShapeText shape;
    const double hue = std::fmod(k * 0.137, 1.0) * 6.283185307179586;
    shape.colour = Format("%.4f %.4f %.4f", 0.5 + 0.5 * std::cos(hue), 0.5 + 0.5 * std::cos(hue + 2.0943951),
                          0.5 + 0.5 * std::cos(hue + 4.1887902));
    shape.crease = k % 2 == 0 ? "0.5000" : "";
    for (std::size_t p = 0; p < torus.points.size(); p += 3) {
      shape.points += Format("%.6f %.6f %.6f,\n", torus.points[p], torus.points[p + 1] + 0.9 * s, torus.points[p + 2]);
    }
    for (std::size_t q = 0; q < torus.quads.size(); q += 4) {
      shape.indices += std::to_string(torus.quads[q]) + ", " + std::to_string(torus.quads[q + 1]) + ", " +
                       std::to_string(torus.quads[q + 2]) + ", " + std::to_string(torus.quads[q + 3]) + ", -1,\n";
    }
    shapes.push_back(std::move(shape));
  }
  return shapes;
}

std::string GroupPlacement(int g, bool xml) {
  const double x = ((g % 6) - 2.5) * 6.0, z = ((g / 6) - 2.0) * 6.0;
  if (xml) return Format(" translation=\"%.4f 0 %.4f\" rotation=\"0 1 0 %.4f\"", x, z, 0.1 * g);
  return Format("translation %.4f 0 %.4f rotation 0 1 0 %.4f\n", x, z, 0.1 * g);
}

std::string WriteClassic(const std::vector<ShapeText>& shapes) {
  std::string text = "#VRML V2.0 utf8\nTransform { rotation 1 0 0 0.6 scale 0.25 0.25 0.25 children [\n";
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    if (k % 3 == 0) text += "Transform { " + GroupPlacement(static_cast<int>(k / 3), false) + "children [\n";
    const ShapeText& s = shapes[k];
    text += "Shape { appearance Appearance { material Material { diffuseColor " + s.colour +
            " specularColor 0.5 0.5 0.5 shininess 0.2 } }\ngeometry IndexedFaceSet {\n";
    if (!s.crease.empty()) text += "creaseAngle " + s.crease + "\n";
    text += "coord Coordinate { point [\n" + s.points + "] }\ncoordIndex [\n" + s.indices + "] } }\n";
    if (k % 3 == 2) text += "] }\n";
  }
  return text + "] }\n";
}

std::string WriteXml(const std::vector<ShapeText>& shapes) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<X3D profile=\"Interchange\" version=\"3.3\"><Scene>\n"
      "<Transform rotation=\"1 0 0 0.6\" scale=\"0.25 0.25 0.25\">\n";
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    if (k % 3 == 0) text += "<Transform" + GroupPlacement(static_cast<int>(k / 3), true) + ">\n";
    const ShapeText& s = shapes[k];
    text += "<Shape><Appearance><Material diffuseColor=\"" + s.colour +
            "\" specularColor=\"0.5 0.5 0.5\" shininess=\"0.2\"/></Appearance>\n<IndexedFaceSet";
    if (!s.crease.empty()) text += " creaseAngle=\"" + s.crease + "\"";
    text += " coordIndex=\"\n" + s.indices + "\">\n<Coordinate point=\"\n" + s.points + "\"/></IndexedFaceSet></Shape>\n";
    if (k % 3 == 2) text += "</Transform>\n";
  }
  return text + "</Transform></Scene></X3D>\n";
}

// The models are written by a child process, so the memory that takes is
// not part of every later child's resident size.
const std::string& ModelPath(bool xml) {
  static const std::vector<std::string> paths = [] {
    const std::string classic = WorkDirectory() + "/many.wrl", markup = WorkDirectory() + "/many.x3d";
    const pid_t child = fork();
    if (child == 0) {
      const std::vector<ShapeText> shapes = ManyShapes();
      std::ofstream(classic) << WriteClassic(shapes);
      std::ofstream(markup) << WriteXml(shapes);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return std::vector<std::string>{classic, markup};
  }();
  return paths[xml ? 1 : 0];
}

struct LoadRun {
  double milliseconds = 0;
  double peakMB = 0;
};

// Loads the model in a child process: the load's wall time and the child's
// peak resident size.
LoadRun LoadInChild(const std::string& path) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const auto start = std::chrono::steady_clock::now();
    int nodes = 0;
    {
      zov::Model model(path);
      nodes = model.NodeCount();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double result[2] = {ms, static_cast<double>(nodes)};
    if (write(channel[1], result, sizeof result) != sizeof result) _exit(1);
    _exit(0);
  }
  close(channel[1]);
  double result[2] = {0, 0};
  const bool read = ::read(channel[0], result, sizeof result) == sizeof result;
  close(channel[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!read) return {};
  return {result[0], static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void LoadOneEncoding(benchmark::State& state, bool xml) {
  const std::string& path = ModelPath(xml);
  std::vector<double> peaks;
  for (auto _ : state) {
    const LoadRun run = LoadInChild(path);
    state.SetIterationTime(run.milliseconds / 1000.0);
    peaks.push_back(run.peakMB);
  }
  state.counters["peak_RSS_MB"] = Median(peaks);
}

void BM_LoadClassic20MB(benchmark::State& state) { LoadOneEncoding(state, false); }
void BM_LoadXml20MB(benchmark::State& state) { LoadOneEncoding(state, true); }
BENCHMARK(BM_LoadClassic20MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_LoadXml20MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The XML load against the classic one, pair by pair: the medians of the
// ratios of load time and peak resident size.
void BM_XmlAgainstClassic20MB(benchmark::State& state) {
  std::vector<double> times, peaks;
  for (auto _ : state) {
    const bool xmlFirst = times.size() % 2 == 1;
    const LoadRun first = LoadInChild(ModelPath(xmlFirst));
    const LoadRun second = LoadInChild(ModelPath(!xmlFirst));
    const LoadRun& xml = xmlFirst ? first : second;
    const LoadRun& classic = xmlFirst ? second : first;
    if (classic.milliseconds <= 0 || classic.peakMB <= 0) continue;
    times.push_back(xml.milliseconds / classic.milliseconds);
    peaks.push_back(xml.peakMB / classic.peakMB);
  }
  state.counters["time_ratio"] = Median(times);
  state.counters["peak_ratio"] = Median(peaks);
}
BENCHMARK(BM_XmlAgainstClassic20MB)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
