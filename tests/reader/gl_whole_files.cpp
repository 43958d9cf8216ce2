// Real files read in full: nodes at the top level, punctuation written
// without spaces, and lists and groups of any length, checked by what the
// model draws (feedback) or the scene graph it builds.
#include <zlib.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/Feedback.h"
#include "common/TestSupport.h"
#include "reader/GzipText.h"
#include "reader/Model.h"
#include "scene/GroupingNode.h"
#include "scene/ShapeNode.h"
#include "textures/ImageTextureNode.h"

namespace zov {
namespace {

constexpr const char* kHeader = "#VRML V2.0 utf8\n";
// A triangle in the unit square, ready to be placed in a Shape.
constexpr const char* kTriangle =
    "geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 0.5 0 0, 0.5 0.5 0 ] } coordIndex [ 0 1 2 "
    "-1 ] }";

// Each case calls Load, which writes the header and then the body to m.wrl and replaces model, so
// the previous model is destroyed; Polygons needs a loaded model.
class WholeFileTest : public GlTest {
 protected:
  Model& Load(const std::string& body) {
    WriteFile("m.wrl", kHeader + body);
    model = std::make_unique<Model>("m.wrl");
    return *model;
  }
  // The polygons the model draws, in order, with object coordinates.
  std::vector<FeedbackPrimitive> Polygons() {
    // Feedback can hold other entries than polygons; only GL_POLYGON_TOKEN entries are kept, in
    // the order they were drawn.
    std::vector<FeedbackPrimitive> polygons;
    for (FeedbackPrimitive& p : CaptureFeedback([&] { model->Draw(); })) {
      if (p.token == GL_POLYGON_TOKEN) polygons.push_back(std::move(p));
    }
    return polygons;
  }
  std::unique_ptr<Model> model;
};

struct DrawCase {
  const char* what;
  std::string body;
  std::size_t polygons;
  std::array<float, 3> lastCorner;  // a corner of the last polygon
};

// Returns true if any vertex matches the corner in x, y and z within 1e-4, which allows for
// rounding through transforms; an empty polygon never matches.
bool HasCorner(const FeedbackPrimitive& polygon, const std::array<float, 3>& corner) {
  for (const FeedbackVertex& v : polygon.vertices) {
    bool same = true;
    for (int i = 0; i < 3; ++i) same = same && std::abs(v.position[i] - corner[i]) < 1e-4f;
    if (same) return true;
  }
  return false;
}

TEST_F(WholeFileTest, FixturesDrawTheirFaces) {
  const std::string shape = std::string("Shape { ") + kTriangle + " }";
  // Worked corners: the USE copy is translated 0.25 in x, so (0.5,0.5,0) becomes (0.75,0.5,0); the
  // quad's second triangle holds (0,0.5,0), moved to (0.1,0.5,0); a Box of size 4 scaled by 0.1
  // spans -0.2 to 0.2, so (0.2,0.2,0.2) is a corner.
  const DrawCase cases[] = {
      {"top-level Shape", shape, 1, {0.5f, 0.5f, 0}},
      {"top-level DEF Shape used in a Group",
       "DEF S " + shape + " Transform { translation 0.25 0 0 children [ USE S ] }",
       2,
       {0.75f, 0.5f, 0}},
      {"single node without brackets",
       "Group { children Transform { translation 0 0.25 0 children " + shape + " } }",
       1,
       {0.5f, 0.75f, 0}},
      {"glued punctuation in bodies and lists",
       "Transform{translation 0.1,0,0 children[Shape{appearance Appearance{material Material{diffuseColor "
       "1,0,0}}"
       "geometry IndexedFaceSet{coord Coordinate{point[0 0 0,0.5 0 0,0.5 0.5 0,0 0.5 0]}"
       "coordIndex[0,1,2,-1,0,2,3,-1]color Color{color[1 0 0,0 1 0]}colorPerVertex FALSE}}]}",
       2,
       {0.1f, 0.5f, 0}},
      {"glued primitive body",
       "Transform{scale 0.1,0.1,0.1 children Shape{geometry Box{size 4,4,4}}}",
       12,
       {0.2f, 0.2f, 0.2f}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetForNextCase();
    Load(c.body);
    const auto polygons = Polygons();
    // ASSERT ends the test on a wrong count, so back() is never called on an empty vector.
    ASSERT_EQ(polygons.size(), c.polygons);
    EXPECT_TRUE(HasCorner(polygons.back(), c.lastCorner));
  }
}

// Comments are white space wherever they stand: in primitive bodies, between
// a field and its value or node, inside lists, PROTO interfaces and
// instances, after DEF and USE. The fixture draws exactly as it does with
// every comment taken out.
TEST_F(WholeFileTest, CommentsAreWhiteSpaceEverywhere) {
  const std::string text = ReadFile(FixturePath("vrml97/comments.wrl"));
  ASSERT_FALSE(text.empty());
  std::string stripped;
  // Strips each comment from "#" up to, but not including, its newline; the search starts at 1 on
  // the first pass so the header's "#" at position 0 stays. For "a # x\nb" it keeps "a " and then
  // "\nb". A comment with no newline after it sets at to npos and ends the loop.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t hash = text.find('#', at == 0 ? 1 : at);  // the header stays
    stripped += text.substr(at, hash - at);
    if (hash == std::string::npos) break;
    at = text.find('\n', hash);
  }
  WriteFile("plain.wrl", stripped);
  model = std::make_unique<Model>("plain.wrl");
  const auto expected = Polygons();
  // Both versions must give the same four roots before the polygons are compared.
  ASSERT_EQ(model->Roots().size(), 4u);
  WriteFile("m.wrl", text);
  model = std::make_unique<Model>("m.wrl");
  ASSERT_EQ(model->Roots().size(), 4u);
  // Root 2 is cast to a grouping node; its first child must be the very node at root 1, so the USE
  // refers to the DEF node and not to a copy.
  EXPECT_EQ(static_cast<const GroupingNode*>(model->Roots()[2])->children[0], model->Roots()[1]);
  const auto polygons = Polygons();
  ASSERT_EQ(polygons.size(), expected.size());
  // Polygons are compared one by one; the streamed index names the failing polygon.
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    ASSERT_EQ(polygons[i].vertices.size(), expected[i].vertices.size()) << i;
    for (std::size_t v = 0; v < polygons[i].vertices.size(); ++v) {
      EXPECT_EQ(polygons[i].vertices[v].position, expected[i].vertices[v].position) << i;
      EXPECT_EQ(polygons[i].vertices[v].color, expected[i].vertices[v].color) << i;
    }
  }
}

// 10,000 points on a small spiral and 25,000 index entries (6,250 triangles);
// the last triangle uses the last three points.
TEST_F(WholeFileTest, LongListsDrawTheirLastFace) {
  std::string points;
  // Point i lies at x = i * 0.0001, with y alternating 0 and 0.5, so the last point 9999 is
  // (0.9999, 0.5, 0) and point 9997 is (0.9997, 0.5, 0). The list also ends with a trailing comma.
  for (int i = 0; i < 10000; ++i) {
    points += std::to_string(i * 0.0001) + " " + std::to_string((i % 2) * 0.5) + " 0,";
  }
  std::string indices;
  // Each face has four entries, so 6250 faces make 25,000 entries. Face f uses f, f+1 and f+2,
  // except that the last face uses 9997 to 9999.
  for (int f = 0; f < 6250; ++f) {
    const int first = f == 6249 ? 9997 : f;
    indices +=
        std::to_string(first) + " " + std::to_string(first + 1) + " " + std::to_string(first + 2) + " -1 ";
  }
  // With solid FALSE, both sides of the faces are drawn.
  Load("Shape { geometry IndexedFaceSet { solid FALSE coord Coordinate { point [ " + points +
       " ] } coordIndex [ " + indices + "] } }");
  const auto polygons = Polygons();
  ASSERT_EQ(polygons.size(), 6250u);
  EXPECT_TRUE(HasCorner(polygons.back(), {0.9999f, 0.5f, 0.0f}));
  EXPECT_TRUE(HasCorner(polygons.back(), {0.9997f, 0.5f, 0.0f}));
}

TEST_F(WholeFileTest, PunctuationInsideAQuotedUrlIsNotSplit) {
  Load("Shape{appearance Appearance{texture ImageTexture{url[\"a{b}[c],d e.ppm\"]repeatS FALSE}}}");
  const auto* shape = dynamic_cast<ShapeNode*>(model->Roots().at(0));
  ASSERT_NE(shape, nullptr);
  ASSERT_TRUE(shape->hasAppearance);
  // The texture is taken as the last node in the registry.
  const auto* texture = dynamic_cast<ImageTextureNode*>(model->Registry().back());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->path, "a{b}[c],d e.ppm");
  EXPECT_FALSE(texture->repeatS);  // the field after the url is still read
}

TEST_F(WholeFileTest, GzipModelsAreReadByTheirContent) {
  const std::string text = std::string(kHeader) + "Shape { " + kTriangle + " }\n";
  // WriteGzipFile compresses every name, including plain.wrl, so each one must be recognised by
  // its content and not by its extension.
  for (const char* name : {"plain.wrl", "packed.wrz", "packed.wrl.gz"}) {
    SCOPED_TRACE(name);
    ResetForNextCase();
    WriteGzipFile(name, text);
    model = std::make_unique<Model>(name);
    EXPECT_EQ(model->Status(), LoadStatus::kRead);
    EXPECT_EQ(Polygons().size(), 1u);
    EXPECT_EQ(LogText(), std::string("Lade VRML 2.0 - Datei: '") + name + "'");
  }
}

TEST_F(WholeFileTest, DamagedGzipIsBinaryAndGivesAnEmptyScene) {
  WriteGzipFile("full.wrl", std::string(kHeader) + "Shape { " + kTriangle + " }\n");
  const std::string whole = ReadFile("full.wrl");
  std::string damaged = whole;
  damaged[damaged.size() / 2] ^= 0x55;
  // The three inputs are the first half of the gzip file, the whole file with its middle byte
  // flipped by XOR 0x55, and only the two-byte gzip magic. Each must be rejected as binary and
  // leave no roots.
  for (const std::string& content : {whole.substr(0, whole.size() / 2), damaged, whole.substr(0, 2)}) {
    ResetForNextCase();
    WriteFile("m.wrl", content);
    StdoutCapture console;
    Model loaded("m.wrl");
    EXPECT_EQ(console.Text(), "Datei ist binaer. Abbruch.\n");
    EXPECT_EQ(loaded.Status(), LoadStatus::kCompressed);
    EXPECT_TRUE(loaded.Roots().empty());
  }
}

TEST(Gunzip, StopsAtTheBudgetAndKeepsNothing) {
  std::string big(1 << 20, 'a');
  uLongf size = compressBound(big.size());
  std::vector<Bytef> packed(size);
  z_stream z{};
  // Adding 16 to MAX_WBITS makes zlib write a gzip wrapper rather than a zlib one. This is the
  // format that Gunzip reads.
  ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
  z.next_in = reinterpret_cast<Bytef*>(big.data());
  z.avail_in = static_cast<uInt>(big.size());
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  // A single Z_FINISH call must end the stream, which shows that the output fitted in packed.
  ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  // total_out is read before deflateEnd. The view points into packed and is valid only while
  // packed lives.
  const std::string_view gz(reinterpret_cast<const char*>(packed.data()), z.total_out);
  deflateEnd(&z);
  ModelText text;
  // A budget equal to the unpacked size is enough; one byte less returns kTooLarge and leaves text
  // empty.
  EXPECT_EQ(Gunzip(gz, big.size(), text), GunzipResult::kText);
  EXPECT_EQ(text.View(), big);
  EXPECT_EQ(Gunzip(gz, big.size() - 1, text), GunzipResult::kTooLarge);
  EXPECT_TRUE(text.View().empty());
  const std::string twice = std::string(gz) + std::string(gz);  // members joined with cat
  // Both joined members are unpacked, giving 2 MiB within the 4 MiB budget.
  EXPECT_EQ(Gunzip(twice, 4u << 20, text), GunzipResult::kText);
  EXPECT_EQ(text.View().size(), 2 * big.size());
  EXPECT_EQ(Gunzip(gz.substr(0, gz.size() / 2), 4u << 20, text), GunzipResult::kDamaged);  // cut short
  EXPECT_TRUE(text.View().empty());
}

TEST_F(WholeFileTest, ByteOrderMarkAndTextAfterTheEncodingAreAccepted) {
  // The file starts with a UTF-8 byte order mark and has words after "utf8" on the header line; it
  // must still read, giving one Shape root.
  WriteFile("m.wrl", "\xEF\xBB\xBF#VRML V2.0 utf8 written by an exporter\nShape { }\n");
  Model loaded("m.wrl");
  EXPECT_EQ(loaded.Status(), LoadStatus::kRead);
  EXPECT_EQ(loaded.Roots().size(), 1u);
}

}  // namespace
}  // namespace zov
