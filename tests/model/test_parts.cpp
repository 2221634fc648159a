// SPDX-License-Identifier: MIT
// The rules the parts of the model keep by themselves.
#include <gtest/gtest.h>

#include <vector>

#include "model/batch_records.h"
#include "model/boxes.h"
#include "model/lane_images.h"
#include "model/regions.h"

namespace model {
namespace {

TEST(LaneImages, SlotsOnlyGrowAndComeInPairs) {
    LaneImages images;
    ASSERT_EQ(images.pic.size(), 1u);
    ASSERT_EQ(images.picLg.size(), 1u);
    EXPECT_TRUE(images.pic[0]->visible());
    // The argument is the highest index wanted, not a count: 3 gives four slots, and the smaller
    // index below removes none.
    images.ensureSlot(3);
    ASSERT_EQ(images.pic.size(), 4u);
    ASSERT_EQ(images.picLg.size(), 4u);
    images.ensureSlot(1);
    EXPECT_EQ(images.pic.size(), 4u);
    // New slots are hidden, placed like slot 0 and stacked above everything before them.
    EXPECT_FALSE(images.pic[3]->visible());
    EXPECT_EQ(images.pic[3]->left(), images.pic[0]->left());
    EXPECT_EQ(images.picLg[3]->left(), images.picLg[0]->left());
    // Each diagram lies above its own lane picture, and the next pair lies above both: lane 2,
    // diagram 2, lane 3, diagram 3.
    EXPECT_GT(images.picLg[3]->zOrder(), images.pic[3]->zOrder());
    EXPECT_GT(images.pic[3]->zOrder(), images.picLg[2]->zOrder());
}

TEST(LaneImages, ARegionSlotIsAnExistingSlotWithCorners) {
    LaneImages images;
    images.ensureSlot(kRegionSlots);  // one slot beyond the corner tables
    struct Case {
        int slot;
        bool region;
    };
    // Slot 21 has pictures but no corners, while -1 and 22 have neither. Region code therefore has
    // to ask hasRegionSlot, since hasSlot alone would let 21 through.
    for (const Case c :
         {Case{-1, false}, Case{0, true}, Case{20, true}, Case{21, false}, Case{22, false}}) {
        EXPECT_EQ(images.hasRegionSlot(c.slot), c.region) << c.slot;
        EXPECT_EQ(images.lane(c.slot) != nullptr, images.hasSlot(c.slot)) << c.slot;
    }
    EXPECT_EQ(images.lane(21), images.pic[21].get());
    EXPECT_EQ(images.diagram(21), images.picLg[21].get());
}

TEST(RegionTables, AQuadGoesIntoItsSlotAndComesBack) {
    RegionTables tables;
    const measure::Quad q{{1.5f, 1.5f, 9, 9}, {2, 8.25f, 8.25f, 2}};
    tables.setQuad(20, q);
    EXPECT_EQ(tables.quad(20), q);
    // Corner k of the quad goes to the tables numbered k + 1: X[2] = 9 is found in X3 and Y[1] =
    // 8.25 in Y2.
    EXPECT_EQ(tables.X3[20], 9);
    EXPECT_EQ(tables.Y2[20], 8.25f);
    EXPECT_EQ(tables.quad(19), measure::Quad{});
}

TEST(RegionTables, SlotsOutsideTheTablesReadZeroAndKeepNothing) {
    RegionTables tables;
    // Slot 0 holds other values than the writes below, so an index of -1 moved to the nearest slot
    // would show as a 3 in place of the 1.
    tables.setQuad(0, measure::Quad::fromBox(1, 1, 5, 5));
    const RegionTables before = tables;
    tables.setQuad(21, measure::Quad::fromBox(3, 3, 7, 7));
    tables.setQuad(-1, measure::Quad::fromBox(3, 3, 7, 7));
    EXPECT_EQ(tables.X1, before.X1);
    EXPECT_EQ(tables.Y4, before.Y4);
    EXPECT_EQ(tables.quad(21), measure::Quad{});
    EXPECT_EQ(tables.quad(-1), measure::Quad{});
}

TEST(BatchRecords, AFullBatchKeepsItsFirst150Areas) {
    BatchRecords batch;
    batch.start(151, 0x00ff00);
    // Each box starts at column a, so X[0] tells which area a record holds.
    for (int a = 1; a <= 151; ++a) batch.record(measure::Quad::fromBox(a, 0, a + 1, 1));
    EXPECT_EQ(batch.areaIndex, kAreaRecords + 1);
    EXPECT_EQ(batch.areaRecords[1].X[0], 1);
    // The last record still holds area 150: the one after it is dropped and overwrites nothing.
    EXPECT_EQ(batch.areaRecords[150].X[0], 150);
    batch.start(2, 0);
    EXPECT_EQ(batch.areaIndex, 1);
    EXPECT_EQ(batch.nAreas, 2);
}

TEST(Boxes, EveryBoxStartsWithItsTextAndIsFoundByName) {
    const Boxes boxes;
    // Goes through the ids as consecutive numbers from 0. Two boxes sharing a name would fail
    // here, because a name can lead back to only one id.
    for (int i = 0; i < kTextCount; ++i) {
        const TextId id = static_cast<TextId>(i);
        EXPECT_EQ(textByName(textName(id)), id) << textName(id);
    }
    EXPECT_EQ(boxes.text(TextId::Text4).text, "500");
    EXPECT_EQ(boxes.number(TextId::Text1_3), 10);
    // A text that gives no number yields nullopt rather than 0, so callers have to handle that
    // case.
    EXPECT_EQ(boxes.number(TextId::Text3), std::nullopt);
    EXPECT_FALSE(boxes.text(TextId::txtNfileName).visible);
    EXPECT_EQ(text1(7), TextId::Text1_7);
    // The numbering of these boxes has a gap, and a number without a box gives nullopt.
    EXPECT_EQ(text1(4), std::nullopt);
}

}  // namespace
TEST(Diagrams, ADrawingWaitsUntilADiagramIsReachedAndRunsOnce) {
    LaneImages images;
    images.ensureSlot(2);
    std::vector<std::size_t> drawn;
    // Each run leaves its tag on the surface and in the list, which shows where a drawing ran and
    // how often. The tag is captured by value because the drawing outlives this call.
    const auto drawOn = [&](int tag) {
        return [&drawn, tag](surface::Surface& s) {
            s.setCurrentX(tag);
            drawn.push_back(static_cast<std::size_t>(tag));
        };
    };
    images.picLg.drawWhenReached(1, drawOn(7));
    EXPECT_EQ(images.picLg.size(), 3u);  // counting reaches nothing
    EXPECT_TRUE(images.picLg.drawingPending());
    EXPECT_TRUE(drawn.empty());
    // Any access draws first: slots 0..1, in order, once.
    EXPECT_EQ(images.picLg[2]->currentX(), 0);
    EXPECT_EQ(drawn, (std::vector<std::size_t>{7, 7}));
    EXPECT_EQ(images.picLg[0]->currentX(), 7);
    EXPECT_EQ(images.picLg[1]->currentX(), 7);
    EXPECT_FALSE(images.picLg.drawingPending());
    // A drawing still to come is drawn before the next one is taken, and iterating reaches.
    images.picLg.drawWhenReached(0, drawOn(8));
    images.picLg.drawWhenReached(2, drawOn(9));
    // Taking drawing 9 ran the waiting 8 on slot 0 alone, and 9 itself has not run yet. The single
    // pair of 7s confirms that the accesses above repeated nothing.
    EXPECT_EQ(drawn, (std::vector<std::size_t>{7, 7, 8}));
    for (auto& d : images.picLg) EXPECT_EQ(d->currentX(), 9);
    // New slots copy slot 0 as it is once drawn.
    images.picLg.drawWhenReached(0, [](surface::Surface& s) { s.setLeft(123); });
    // The waiting drawing has to run before the new slot is made, otherwise slot 3 would copy the
    // old left position of slot 0.
    images.ensureSlot(3);
    EXPECT_EQ(images.picLg[3]->left(), 123);
}

}  // namespace model
