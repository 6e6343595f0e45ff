/*
 * Checks text layout by measuring the quads a text component emits. Label() makes the text in a
 * box of a given size, and DrawnSize() rebuilds its mesh and measures it, so a changed setting
 * shows at the next call. Heights are compared with multiples of the font's line height. The
 * layout tests first assert that a font is available, because without one nothing is drawn and the
 * sizes mean nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class TextTest : public uitest::UiTest {
protected:
    Text& Label(const std::string& content, Vec2 size, int fontSize = 40) {
        auto& t = CreateRect("Label", canvas.transform(), size).gameObject().AddComponent<Text>();
        t.text = content;
        t.fontSize = fontSize;
        return t;
    }
    // The drawn block's size in canvas units (the last quad is the text itself).
    static Vec2 DrawnSize(Text& text) {
        UiMesh mesh;
        text.PopulateMesh(mesh);
        if (mesh.vertices.size() < 4) return {};
        const auto& v = mesh.vertices;
        // The quad's corners start at the lower left: the next one is above it and the one after
        // that is diagonally opposite. Width therefore comes from corner 2 and height from corner
        // 1.
        const size_t q = v.size() - 4;
        return {v[q + 2].position.x - v[q].position.x, v[q + 1].position.y - v[q].position.y};
    }
    int LineHeight(int fontSize) const { return Font::LineHeight(fontSize); }
};

struct WrapCase {
    const char* what;
    const char* text;
    float width;
    int lines;
};

TEST_F(TextTest, LongTextWrapsAtSpacesOrBetweenChineseCharacters) {
    ASSERT_TRUE(Font::Available());
    const WrapCase cases[] = {
        {"fits on one line", "Ride on", 800, 1},
        {"breaks between words", "Ride on through the snow and over the bridge", 300, 4},
        {"Chinese breaks between characters", "继续游戏继续游戏继续游戏继续游戏", 200, 4},
        {"explicit new lines", "one\ntwo\nthree", 800, 3},
    };
    for (const WrapCase& c : cases) {
        // The box is 1000 high so that no line is cut and the height gives the full line count.
        // The 16 Chinese characters are about 40 wide each at this size, so 5 fit into 200 and
        // they need 4 lines.
        Text& t = Label(c.text, {c.width, 1000});
        const Vec2 drawn = DrawnSize(t);
        EXPECT_LE(drawn.x, c.width + 0.5f) << c.what;
        const int lines = static_cast<int>(std::lround(drawn.y / LineHeight(40)));
        EXPECT_EQ(lines, c.lines) << c.what;
        GameObject::DestroyImmediate(&t.gameObject());
    }
}

TEST_F(TextTest, OverflowSettingsDecideWhatShows) {
    ASSERT_TRUE(Font::Available());
    // The text needs 4 lines at this width and the box has room for 2.5. The third line must go
    // completely, not be cut in half, which leaves 2.
    Text& t = Label("Ride on through the snow and over the bridge", {300, static_cast<float>(LineHeight(40)) * 2.5f});
    EXPECT_NEAR(DrawnSize(t).y, 2 * LineHeight(40), 2) << "lines below the box are cut";
    t.verticalOverflow = Text::VerticalOverflow::Overflow;
    EXPECT_NEAR(DrawnSize(t).y, 4 * LineHeight(40), 2);
    t.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    EXPECT_GT(DrawnSize(t).x, 300) << "unwrapped text runs past the box";
    EXPECT_NEAR(DrawnSize(t).x, t.PreferredSize().x, 1);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInItsBox) {
    ASSERT_TRUE(Font::Available());
    Text& t = Label("Go", {600, 200});
    const struct {
        Text::Anchor anchor;
        int column, row;  // -1 left/bottom edge, 0 centre, 1 right/top edge
    } cases[] = {
        {Text::Anchor::UpperLeft, -1, 1}, {Text::Anchor::MiddleCenter, 0, 0}, {Text::Anchor::LowerRight, 1, -1}};
    for (const auto& c : cases) {
        t.alignment = c.anchor;
        UiMesh mesh;
        t.PopulateMesh(mesh);
        ASSERT_EQ(mesh.vertices.size(), 4u);
        const Vec2 lo = mesh.vertices[0].position, hi = mesh.vertices[2].position;
        const Vec2 mid = (lo + hi) * 0.5f;
        // Picks the side of the block that should touch the box. The box reaches 300 to each side
        // and 100 up and down, so UpperLeft expects lo.x at -300 and hi.y at 100.
        const float x = c.column < 0 ? lo.x : c.column == 0 ? mid.x : hi.x;
        const float y = c.row < 0 ? lo.y : c.row == 0 ? mid.y : hi.y;
        EXPECT_NEAR(x, 300.0f * static_cast<float>(c.column), 1) << c.column;
        EXPECT_NEAR(y, 100.0f * static_cast<float>(c.row), 1) << c.row;
    }
}

TEST_F(TextTest, AMissingFontIsLoggedOnceAndTextIsLeftOut) {
    Font::SetPath("/nonexistent/font.ttf");
    LogCapture log;
    Text& t = Label("Ride on", {600, 200});
    EXPECT_EQ(DrawnSize(t), Vec2{});
    // A second label asks for the same broken font, so an error count of 1 shows that the failure
    // is not reported again for each text.
    Text& u = Label("继续", {600, 200});
    EXPECT_EQ(DrawnSize(u), Vec2{});
    const auto errors = std::count_if(log.Records().begin(), log.Records().end(),
                                      [](const LogRecord& r) { return r.level == LogLevel::Error; });
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/font.ttf"));
    // The font path is static and outlives this test, so it has to be put back for the tests that
    // follow. The label that drew nothing before must now draw, which shows that it does not hold
    // on to the failure.
    Font::SetPath({});
    EXPECT_TRUE(Font::Available()) << "back to the default font";
    EXPECT_GT(DrawnSize(t).x, 0);
}

}  // namespace
