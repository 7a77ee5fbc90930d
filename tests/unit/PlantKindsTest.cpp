// The plant kinds' table: one row per kind, each drawing objects that a row makes, and the tank's
// objects made in the order whose constructor draws fix every later random value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "models/scenery/PlantPictures.h"
#include "models/scenery/Scenery.h"
#include "platform/Random.h"
#include "settings/Settings.h"

TEST(PlantKinds, EveryKindHasOneRowDrawingObjectsOfItsOwnClassThatARowMakes) {
    const auto rows = PlantRows();
    for (int kind = 0; kind < kPlantKindCount; ++kind) {
        SCOPED_TRACE(testing::Message() << "plant kind " << kind);
        const PlantKindOps* row = PlantKindTable(kind);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->kind, kind);
        EXPECT_EQ(
            std::count_if(rows.begin(), rows.end(), [&](const PlantKindOps& r) { return r.kind == kind; }),
            1);
        EXPECT_NE(row->pass, PlantPass::kNone);
        EXPECT_NE(row->draw, nullptr);
        // A kind drawing another's objects casts them to its own class.
        const PlantKindOps& owner = PlantObjectsRow(*row);
        EXPECT_NE(owner.make, nullptr);
        EXPECT_STREQ(owner.className, row->className);
        // The pictures it binds are built-in ones; a kind the pass binds for has one.
        if (row->bindFirstPicture) {
            EXPECT_GE(row->pictureCount, 1);
        }
        for (int i = 0; i < row->pictureCount; ++i) {
            const PlantPicture& p = row->pictures[static_cast<std::size_t>(i)];
            EXPECT_GE(p.index, 0);
            EXPECT_LT(static_cast<std::size_t>(p.index), p.source == PlantPicture::kSkin
                                                             ? static_cast<std::size_t>(kCreatureKindCount)
                                                             : kPlantPictureCount);
        }
        EXPECT_LT(row->sheetPicture, row->pictureCount);
    }
    EXPECT_EQ(PlantKindTable(-1), nullptr);
    EXPECT_EQ(PlantKindTable(kPlantKindCount), nullptr);
}

TEST(PlantKinds, TheStockMakesTheObjectsInTheTanksOrder) {
    platform::RandReset();
    std::vector<CPlant00> tubes(10);
    std::vector<CCrossPlant> crosses(10);
    std::vector<CBladePlant> blades(10);
    std::vector<CPlant15> leaves(10);
    CLeafRingPlant ring;
    CPlant01 frond;
    CPlant02 fan;
    CPlant05 grass;
    CPlant03 bush;
    CPlant04 spare;
    CPlant07 tall;
    CPlant16 pipes;
    CPlant12 coral;
    CPlant09 rock;
    CBlankDecoration blank;
    CBranchCluster branches;
    CPlant13 tuft;
    CPlant11 bulb;
    const std::uint64_t draws = platform::RandDrawCount();
    const int next = platform::Rand();

    platform::RandReset();
    CTankPlants stock;
    EXPECT_EQ(platform::RandDrawCount(), draws);
    EXPECT_EQ(platform::Rand(), next);
    // Each object took its own draws, not another's.
    const auto sameSize = [](const SceneryScale& a, const SceneryScale& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    EXPECT_EQ(stock.Object<CPlant00>(9).m_drift, tubes[9].m_drift);
    EXPECT_TRUE(sameSize(stock.Object<CPlant15>(0).m_size, leaves[0].m_size));
    EXPECT_TRUE(sameSize(stock.Object<CPlant01>().m_size, frond.m_size));
    EXPECT_TRUE(sameSize(stock.Object<CPlant05>().m_size, grass.m_size));
    EXPECT_TRUE(sameSize(stock.Object<CPlant03>().m_size, bush.m_size));
    EXPECT_EQ(stock.Object<CPlant13>().m_stalkLength, tuft.m_stalkLength);
}

// Every picture a row binds is one the built-in art holds: a plant picture the table marks made (the
// asset generator paints exactly those, and the view makes a name per entry), or a creature's skin.
TEST(PlantKinds, EveryPictureARowBindsIsMade) {
    for (const PlantKindOps& row : PlantRows()) {
        SCOPED_TRACE(row.caption);
        ASSERT_GE(row.pictureCount, 0);
        ASSERT_LE(row.pictureCount, static_cast<int>(row.pictures.size()));
        for (int i = 0; i < row.pictureCount; ++i) {
            const PlantPicture& p = row.pictures[static_cast<std::size_t>(i)];
            ASSERT_GE(p.index, 0);
            if (p.source == PlantPicture::kSkin) {
                EXPECT_LT(p.index, kCreatureKindCount);
            } else {
                ASSERT_LT(static_cast<std::size_t>(p.index), kPlantPictureCount);
                EXPECT_TRUE(kPlantPictureMade[p.index]) << "cao" << p.index;
            }
        }
    }
}
