// The graphics kit on its two pages: viewports, clipping, clearing, pages,
// text position, graphics start, and what the back end is shown.
#include <memory>

#include "tests/plotter/gfx_picture.h"

namespace {

// Records what the kit hands to the back end.
class RecordingBackend : public gfx::Backend {
 public:
  // Set these two before initgraph(); open() hands them back unchanged, which lets a test play a
  // failing screen.
  bool open_ok = true;
  std::string open_reason;
  // Holds a copy, so later drawing on a page does not alter what was recorded.
  gfx::Image last_presented;
  int presents = 0, closes = 0;

  bool open(std::string& reason) override {
    reason = open_reason;
    return open_ok;
  }
  void present(const gfx::Image& visual) override {
    last_presented = visual;
    ++presents;
  }
  bool key_waiting() override { return true; }
  int read_key() override { return 'k'; }
  void close() override { ++closes; }
};

// Starts each test with graphics open on the recording back end. A failed assertion in SetUp()
// keeps the test body from running.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.initgraph(0, 1, " ");
    ASSERT_EQ(g.graphresult(), 0);
    g.setgraphmode(1);
  }
  // The active page's pixels in a rectangle, as a small picture.
  gfx::Image crop(int left, int top, int width, int height) const {
    // Reads the page directly in absolute coordinates, so the result does not depend on the
    // viewport a test has set.
    gfx::Image out = gfx_test::blank(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) out.at(x, y) = g.page(g.activepage()).at(left + x, top + y);
    return out;
  }
  int ink_count(int page) const {
    int n = 0;
    // Any colour but 0 counts as ink, so pixels painted black are not counted.
    for (auto p : g.page(page).pixels) n += p != 0;
    return n;
  }

  // Must be declared before g: members are built in this order and destroyed in reverse, so the
  // back end is there for as long as g is.
  RecordingBackend backend;
  gfx::Graphics g{backend};
};

TEST_F(GraphicsTest, drawing_is_relative_to_the_viewport_and_clipped_to_it) {
  // Both corners belong to the viewport, so it is 4 x 3 pixels, columns 10 to 13 and rows 20 to
  // 22. The crop below starts one pixel further out to show that nothing spills over.
  g.setviewport(10, 20, 13, 22, 1);
  g.setcolor(15);
  g.line(-5, 1, 50, 1);
  g.putpixel(0, 0, 4);
  g.putpixel(4, 0, 4);  // right of the viewport: clipped
  EXPECT_TRUE(gfx_test::same_picture(crop(9, 19, 6, 5),
                                     gfx_test::picture({"......", ".4....", ".FFFF.", "......", "......"}),
                                     "viewport_relative_clipped"));
  EXPECT_EQ(g.getpixel(0, 0), 4);
  // Relative (-10, -20) is page pixel (0, 0), outside the viewport, and reads as 0.
  EXPECT_EQ(g.getpixel(-10, -20), 0);
}

TEST_F(GraphicsTest, with_clipping_off_drawing_reaches_past_the_viewport) {
  // The last argument 0 switches clipping off. The line from -1 to 5 then covers page columns 9 to
  // 15, seven pixels, two of them right of the viewport and one left of it.
  g.setviewport(10, 20, 13, 22, 0);
  g.setcolor(15);
  g.line(-1, 0, 5, 0);
  EXPECT_TRUE(gfx_test::same_picture(crop(8, 20, 9, 1), gfx_test::picture({".FFFFFFF."}), "clipping_off"));
}

TEST_F(GraphicsTest, a_line_along_the_page_edge_is_drawn_and_beyond_it_is_not) {
  g.setcolor(15);
  g.rectangle(0, 0, g.getmaxx(), g.getmaxy());
  // Row 500 is below the last row, 479, so this line must not add to the count.
  g.line(-3, 500, 700, 500);
  // Two full rows of 640 plus two sides of 478, because the four corners are already in the rows.
  EXPECT_EQ(ink_count(0), 2 * 640 + 2 * 478);
  EXPECT_EQ(g.getpixel(639, 479), 15);
  EXPECT_EQ(g.getpixel(640, 0), 0);
}

TEST_F(GraphicsTest, clearviewport_clears_only_its_rectangle_and_homes_the_position) {
  g.setfillstyle(1, 7);
  g.setcolor(15);
  g.rectangle(0, 0, 7, 4);
  g.floodfill(3, 2, 15);
  // Three columns by two rows, 2 to 4 and 1 to 2, well inside the filled box, so a clear that goes
  // too far would remove some of the 7s around it.
  g.setviewport(2, 1, 4, 2, 1);
  // Moves away from the origin first, so that the zeros read at the end mean something.
  g.moveto(5, 5);
  g.clearviewport();
  g.setviewport(0, 0, g.getmaxx(), g.getmaxy(), 1);
  EXPECT_TRUE(gfx_test::same_picture(
      crop(0, 0, 8, 5), gfx_test::picture({"FFFFFFFF", "F7...77F", "F7...77F", "F777777F", "FFFFFFFF"}),
      "clearviewport"));
  EXPECT_EQ(g.getx(), 0);
  EXPECT_EQ(g.gety(), 0);
}

TEST_F(GraphicsTest, floodfill_seed_is_viewport_relative_and_the_fill_is_clipped) {
  // Nothing on the page has the border colour 15, so only the viewport stops the fill: 4 x 2
  // pixels make the 8 counted below. The relative seed (1, 1) is page pixel (101, 101).
  g.setviewport(100, 100, 103, 101, 1);
  g.setfillstyle(1, 9);
  g.floodfill(1, 1, 15);
  g.setviewport(0, 0, g.getmaxx(), g.getmaxy(), 1);
  EXPECT_EQ(ink_count(0), 8);
  EXPECT_EQ(g.getpixel(100, 100), 9);
  EXPECT_EQ(g.getpixel(103, 101), 9);
}

TEST_F(GraphicsTest, pages_are_drawn_and_shown_independently) {
  g.setactivepage(1);
  g.setcolor(12);
  g.line(0, 0, 9, 0);
  // Both end points are drawn, so x 0 to 9 gives ten pixels.
  EXPECT_EQ(ink_count(1), 10);
  EXPECT_EQ(ink_count(0), 0);
  EXPECT_EQ(g.visualpage(), 0);
  g.cleardevice();  // clears page 1 only
  g.setactivepage(0);
  g.line(0, 0, 0, 9);
  g.setactivepage(1);
  g.line(0, 5, 3, 5);
  EXPECT_EQ(ink_count(0), 10);
  EXPECT_EQ(ink_count(1), 4);
  g.setvisualpage(1);
  // Choosing the visual page presents it at once, without waiting for a key routine.
  EXPECT_EQ(backend.last_presented.pixels, g.page(1).pixels);
  g.setactivepage(0);
  g.cleardevice();
  // Page 1 keeps its four pixels although it is the one on show, since cleardevice() works on the
  // active page.
  EXPECT_EQ(ink_count(1), 4);
}

TEST_F(GraphicsTest, key_routines_show_the_visual_page_not_the_active_one) {
  g.setactivepage(1);
  g.setcolor(15);
  // Makes the two pages differ; were both blank, the last comparison could not tell which one was
  // shown.
  g.putpixel(3, 3, 15);
  // Drops the presents counted during set-up, so that the 2 below stands for one from kbhit() and
  // one from getch().
  backend.presents = 0;
  EXPECT_TRUE(g.kbhit());
  EXPECT_EQ(g.getch(), 'k');
  EXPECT_EQ(backend.presents, 2);
  EXPECT_EQ(backend.last_presented.pixels, g.page(0).pixels);
}

TEST_F(GraphicsTest, outtext_moves_the_position_by_the_text_width_and_outtextxy_does_not) {
  struct Case {
    int size;
    std::string text;
  };
  // At size 2 the five characters of "Step:" are 8 * 2 * 5 = 80 pixels wide, so x goes from 10 to
  // 90. The empty text must leave x at 10.
  for (const Case& c : {Case{1, "Step:"}, Case{2, "Step:"}, Case{2, ""}}) {
    g.settextstyle(0, 0, c.size);
    g.moveto(10, 20);
    g.outtext(c.text);
    EXPECT_EQ(g.getx(), 10 + 8 * c.size * static_cast<int>(c.text.size())) << c.size;
    EXPECT_EQ(g.gety(), 20);
    g.outtextxy(100, 100, c.text);
    EXPECT_EQ(g.getx(), 10 + 8 * c.size * static_cast<int>(c.text.size()));
    EXPECT_EQ(g.textheight("T"), 8 * c.size);
    EXPECT_EQ(g.textwidth(c.text), 8 * c.size * static_cast<int>(c.text.size()));
  }
}

// Text drawn at the position, then drawn again in colour 0, leaves a black
// page: the way prompts are erased.
TEST_F(GraphicsTest, text_drawn_again_in_colour_0_is_erased) {
  g.settextstyle(0, 0, 2);
  g.setcolor(15);
  g.outtextxy(127, 441, "'ENTER'-CONTINUE, 'P'-PRINT");
  // Without this check the test would also pass if no text were drawn at all.
  EXPECT_GT(ink_count(0), 0);
  g.setcolor(0);
  g.outtextxy(127, 441, "'ENTER'-CONTINUE, 'P'-PRINT");
  EXPECT_EQ(ink_count(0), 0);
}

TEST_F(GraphicsTest, text_starts_at_the_top_left_of_the_position_in_the_current_colour) {
  g.setviewport(50, 60, 200, 200, 1);
  g.setcolor(14);
  // The viewport corner (50, 60) plus (5, 7) puts the character cell at page (55, 67); its bottom
  // row is 7 further down, at y 74, where the crop reads.
  g.moveto(5, 7);
  g.outtext("_");
  g.setviewport(0, 0, g.getmaxx(), g.getmaxy(), 1);
  // "_" is the bottom row of its cell, columns 1..5.
  EXPECT_TRUE(gfx_test::same_picture(crop(55, 60 + 7 + 7, 8, 1), gfx_test::picture({".EEEEE.."}),
                                     "underscore_position"));
  EXPECT_EQ(ink_count(0), 5);
}

TEST_F(GraphicsTest, aspect_ratio_is_one_to_one_and_the_screen_640_by_480) {
  // Starting from 0 makes the check for a positive ratio fail if the call sets nothing.
  int xasp = 0, yasp = 0;
  g.getaspectratio(xasp, yasp);
  EXPECT_EQ(xasp, yasp);
  EXPECT_GT(xasp, 0);
  EXPECT_EQ(g.getmaxx(), 639);
  EXPECT_EQ(g.getmaxy(), 479);
}

TEST_F(GraphicsTest, an_inside_out_viewport_is_refused) {
  g.setviewport(10, 10, 20, 20, 1);
  // Left 30 is greater than right 20 here, and the next call reaches past column 639. Both leave
  // the first viewport in force, so the pixel at (0, 0) lands on page (10, 10).
  g.setviewport(30, 10, 20, 20, 1);
  g.setviewport(0, 0, 700, 20, 1);
  g.putpixel(0, 0, 3);
  EXPECT_EQ(g.page(0).at(10, 10), 3);
}

TEST_F(GraphicsTest, cleardevice_keeps_the_viewport_and_homes_the_position) {
  g.setviewport(10, 10, 20, 20, 1);
  g.moveto(3, 4);
  g.putpixel(1, 1, 5);
  g.cleardevice();
  EXPECT_EQ(ink_count(0), 0);
  EXPECT_EQ(g.getx(), 0);
  // Landing on page (10, 10) shows that the viewport outlived the clear.
  g.putpixel(0, 0, 5);
  EXPECT_EQ(g.page(0).at(10, 10), 5);
}

TEST(GraphicsStart, a_back_end_that_cannot_open_gives_a_nonzero_result_and_its_reason) {
  RecordingBackend backend;
  backend.open_ok = false;
  backend.open_reason = "No available video device";
  gfx::Graphics g(backend);
  g.initgraph(0, 1, " ");
  EXPECT_NE(g.graphresult(), 0);
  EXPECT_EQ(g.grapherrormsg(g.graphresult()), "No available video device");
  g.closegraph();
  // The back end never opened, so closegraph() must not close it.
  EXPECT_EQ(backend.closes, 0);
}

TEST(GraphicsStart, closegraph_closes_the_back_end_once) {
  RecordingBackend backend;
  gfx::Graphics g(backend);
  g.initgraph(0, 1, " ");
  EXPECT_EQ(g.graphresult(), 0);
  g.closegraph();
  // The second call finds graphics already closed and must not reach the back end again.
  g.closegraph();
  EXPECT_EQ(backend.closes, 1);
}

}  // namespace
