/*
 * Checks planSave, which takes a device record's save frame from saveFrame and turns it into the
 * datagrams sent to a module. A frame goes whole as one datagram or in 1024-byte pieces, depending
 * on the number firmwareNumber reads from the record's firmware text, or it is refused with no
 * datagrams and a refusal text. The tests build frames of exact sizes in three steps: measure a
 * base frame with an empty script, pad the script by the difference, then assert the size.
 * expectPiecesOf holds the shared checks for a pieced plan.
 */
#include <gtest/gtest.h>

#include "record/save_frame.h"
#include "save_test_records.h"

namespace norvane::record {
namespace {

using protocol::Route;
using testing::knownRecord;
using testing::recordWithScript;

// Concatenates the pieces in order, so a pieced plan can be compared with the frame byte for byte.
Bytes joined(const std::vector<Bytes>& pieces) {
    Bytes out;
    for (const Bytes& p : pieces) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Pieces of 1024 bytes but the last, which is not empty; together they are the frame.
void expectPiecesOf(const SavePlan& plan, const Bytes& frame) {
    // ASSERT rather than EXPECT: a refused plan has no datagrams, and the back() and indexing
    // below would read an empty vector.
    ASSERT_FALSE(plan.refused()) << plan.refusal;
    EXPECT_TRUE(plan.refusal.empty());
    // Ceiling division, so an exact multiple gets no empty trailing piece: a 2048-byte frame gives
    // (2048+1023)/1024 = 2 pieces, and a 2049-byte frame gives 3.
    ASSERT_EQ(plan.datagrams.size(), (frame.size() + 1023) / 1024);
    // `i + 1 < size` stops before the last piece, which may be shorter than 1024.
    for (std::size_t i = 0; i + 1 < plan.datagrams.size(); ++i) EXPECT_EQ(plan.datagrams[i].size(), 1024u);
    EXPECT_FALSE(plan.datagrams.back().empty());
    EXPECT_EQ(joined(plan.datagrams), frame);
}

// The number comes from the digits after the first character, up to the first non-digit. "10028"
// drops its leading '1' and gives 28. An empty text, a lone first character, or a non-digit
// straight after it all give 0.
TEST(FirmwareNumber, ReadsTheDigitsAfterTheFirstCharacter) {
    struct Case {
        const char* text;
        std::int64_t number;
    };
    for (const Case& c : {Case{"V10027", 10027}, Case{"V10028", 10028}, Case{"V10030abc", 10030},
                          Case{"V", 0}, Case{"", 0}, Case{"Vx12", 0}, Case{"10028", 28}})
        EXPECT_EQ(firmwareNumber(c.text), c.number) << c.text;
}

// Firmware text is written into the record at offset 1048 (64 bytes). The number 10027 and below,
// including the 0 from "V" and "", goes whole; 10028 and 20001 go in pieces.
TEST(SavePlan, SendsWholeUpTo10027AndInPiecesAbove) {
    struct Case {
        const char* firmware;
        bool pieces;
    };
    for (const Case& c : {Case{"V10027", false}, Case{"V10028", true}, Case{"V", false}, Case{"", false},
                          Case{"V20001", true}}) {
        DeviceRecord r = knownRecord();
        r.setText(1048, 64, c.firmware);
        const Bytes frame = saveFrame(r, Route::Local);
        // The frame must exceed 1024 bytes, or a pieced plan would also be a single datagram and
        // the two branches could not be told apart.
        ASSERT_GT(frame.size(), 1024u);
        const SavePlan plan = planSave(r, Route::Local);
        if (c.pieces) {
            expectPiecesOf(plan, frame);
        } else {
            ASSERT_EQ(plan.datagrams.size(), 1u) << c.firmware;
            EXPECT_EQ(plan.datagrams[0], frame) << c.firmware;
        }
    }
}

TEST(SavePlan, AFrameOfWholePiecesEndsWithAFullPiece) {
    const std::size_t base = saveFrame(recordWithScript(0, "V10030"), Route::Local).size();
    // Keeps `2048 - base` positive so the size_t padding cannot wrap.
    ASSERT_LT(base, 2048u);
    const DeviceRecord r = recordWithScript(2048 - base, "V10030");
    const Bytes frame = saveFrame(r, Route::Local);
    // Confirms that each script byte adds exactly one frame byte, so the padding hit the target.
    ASSERT_EQ(frame.size(), 2048u);
    const SavePlan plan = planSave(r, Route::Local);
    expectPiecesOf(plan, frame);
    EXPECT_EQ(plan.datagrams.size(), 2u);
}

// No module has ever been sent a save frame over 4096 bytes, whole or in pieces: up to 4096 it leaves as the
// firmware takes it, one byte more and nothing is sent.
TEST(SavePlan, EveryFirmwareTakesAt4096BytesAndRefusesMore) {
    struct Case {
        const char* label;
        const char* firmware;
        Route route;
        bool pieces;
    };
    for (const Case& c :
         {Case{"whole", "V10020", Route::Local, false}, Case{"pieced", "V10030", Route::Local, true},
          Case{"pieced_across_routers", "V10030", Route::CrossRouter, true}}) {
        SCOPED_TRACE(c.label);
        // The base is measured with this case's own firmware and route, so the padding below lands
        // the frame at exactly 4096 bytes for each case.
        const std::size_t base = saveFrame(recordWithScript(0, c.firmware), c.route).size();
        const DeviceRecord fits = recordWithScript(4096 - base, c.firmware);
        const Bytes frame = saveFrame(fits, c.route);
        ASSERT_EQ(frame.size(), 4096u);
        const SavePlan sent = planSave(fits, c.route);
        if (c.pieces) {
            expectPiecesOf(sent, frame);
            // 4096 / 1024 = 4 full pieces, with no empty fifth.
            EXPECT_EQ(sent.datagrams.size(), 4u);
        } else {
            ASSERT_EQ(sent.datagrams.size(), 1u);
            EXPECT_EQ(sent.datagrams[0], frame);
        }

        // One more script byte makes 4097, the first refused size.
        const DeviceRecord over = recordWithScript(4097 - base, c.firmware);
        const SavePlan refused = planSave(over, c.route);
        EXPECT_TRUE(refused.refused());
        EXPECT_TRUE(refused.datagrams.empty());
        // The expected text carries the frame size and the script's byte count, 4097 - base.
        EXPECT_EQ(refused.refusal, "配置数据过长(4097字节)，模块最多接收4096字节：顺序控制主程序" +
                                       std::to_string(4097 - base) + "字节");
    }
}

// The refusal lists the parts by size, largest first: 2000 bytes, then 1500, then 28 for text and
// data (10 + 16 + 2 from the settings below).
TEST(SavePlan, RefusalNamesTheLargestPartsFirst) {
    DeviceRecord r = recordWithScript(1500, "V10030");
    // Offset 7680 is where the record keeps the trigger area (see the SequenceStorage test), so
    // this makes a 2000-byte trigger program.
    testing::setScriptLength(r, 7680, 2000);
    r.setText(186, 64, "Workshop 1");          // 10 bytes
    r.setText(1241, 128, "mqtt.example.com");  // 16 bytes
    r.setText(388, 128, "hb");
    r.setU8(516, 2);  // 2 bytes of heartbeat data
    const SavePlan plan = planSave(r, Route::CrossRouter);
    ASSERT_TRUE(plan.refused());
    EXPECT_TRUE(plan.datagrams.empty());
    // The size is computed rather than written out because it depends on the frame layout for this
    // route.
    const std::string size = std::to_string(saveFrame(r, Route::CrossRouter).size());
    EXPECT_EQ(plan.refusal, "配置数据过长(" + size +
                                "字节)，模块最多接收4096字节：顺序控制触发程序2000字节，"
                                "顺序控制主程序1500字节，文本和数据28字节");
}

}  // namespace
}  // namespace norvane::record
