// Operations against the scripted responder: what they send, what they take
// from the answer, and how they treat answers that do not add up.
#include <gtest/gtest.h>

#include <cstring>

#include "DatasetBytes.h"
#include "PTPEngineFixture.h"

namespace camlink::ptptest {
namespace {

// Answers every command with `payload` as its data (none when empty) and OK
// with `params`.
ScriptedPTPDevice::Responder answerWith(Bytes payload, std::initializer_list<UInt32> params = {}) {
  std::vector<UInt32> p(params);
  return [payload, p](ScriptedPTPDevice& d, const Command& c, const Bytes&) {
    if (!payload.empty()) d.sendData(c, payload);
    Bytes rsp = words({});
    for (UInt32 v : p) {
      Bytes w = words({v});
      rsp.insert(rsp.end(), w.begin(), w.end());
    }
    d.sendRaw(container(3, 0x2001, c.transactionID, rsp));
  };
}

// A customize item of 150 bytes whose entry table is empty.
Bytes entrylessCustomizeItem() {
  Bytes item = pattern(150);
  item[6] = 0;
  item[7] = 0;
  return item;
}

TEST_F(PTPEngineTest, HandleAndStorageCountsBeyondTheDataAreRefused) {
  open();
  DatasetBytes lying;
  lying.u32(0x40000001).u32(5).u32(6);  // count x 4 wraps to 4
  device().setResponder(answerWith(lying.bytes()));
  PTPStorageIDHandleListBlock list{};
  EXPECT_EQ(GetObjectHandles(ctx(), nullptr, &list), kPTPTransportError);
  EXPECT_EQ(list.tmpFileHandleList, nullptr);
  PTPStorageBlock storages{};
  EXPECT_EQ(GetStorageIDs(ctx(), &storages), kPTPTransportError);
  EXPECT_EQ(storages.TotalNum, 0u);
  EXPECT_EQ(storages.StorageID, nullptr);

  DatasetBytes good;
  good.u32(2).u32(0x10001).u32(0x20001);
  device().setResponder(answerWith(good.bytes()));
  ASSERT_EQ(GetObjectHandles(ctx(), nullptr, &list), 0);
  ASSERT_EQ(list.TotalNum, 2u);
  EXPECT_EQ(list.tmpFileHandleList[1], 0x20001u);
  EXPECT_EQ(device().commands().back().params, (std::vector<UInt32>{0xFFFFFFFF, 0, 0}));
  DeleteObjectHandles(&list);
  EXPECT_EQ(list.tmpFileHandleList, nullptr);
  ASSERT_EQ(GetStorageIDs(ctx(), &storages), SInt16(0x2001));
  ASSERT_EQ(storages.TotalNum, 2u);
  EXPECT_EQ(storages.StorageID[0], 0x10001u);
  DeleteStorageIDs(&storages);
  EXPECT_EQ(storages.StorageID, nullptr);
}

TEST_F(PTPEngineTest, PartialReadCopiesNoMoreThanArrived) {
  open();
  Bytes data = pattern(100);
  device().setResponder(answerWith(data, {5000}));  // claims 5000 bytes
  Bytes out(300, 0xEE);
  PTPGetPartialObjectExBlock block{7, 0, 300, 0, out.data()};
  ASSERT_EQ(GetPartialObjectEx(ctx(), &block), SInt16(0x2001));
  EXPECT_EQ(block.size, 100u);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
  EXPECT_EQ(out[100], 0xEE);
  EXPECT_EQ(device().commands().back().params, (std::vector<UInt32>{7, 0, 300, 0}));

  device().setResponder(answerWith(data, {40}));  // claims fewer than arrived
  block = {7, 0, 300, 0, out.data()};
  ASSERT_EQ(GetPartialObjectEx(ctx(), &block), SInt16(0x2001));
  EXPECT_EQ(block.size, 40u);

  device().setResponder(answerWith({}, {0}));  // nothing asked, nothing sent
  block = {7, 0, 0, 0, out.data()};
  ASSERT_EQ(GetPartialObjectEx(ctx(), &block), SInt16(0x2001));
  EXPECT_EQ(block.size, 0u);
}

TEST_F(PTPEngineTest, EventLengthsMustLieBetweenAHeaderAndWhatArrived) {
  open();
  struct Case {
    UInt32 declared;
    std::size_t params;
    SInt16 expected;
  } cases[] = {{20, 2, 0x2001}, {8, 2, kPTPTransportError}, {40, 2, kPTPTransportError}, {12, 0, 0x2001}};
  for (const Case& t : cases) {
    Bytes event = container(4, 0xC101, 0, words({11, 22}), t.declared);
    event.resize(12 + 4 * t.params);
    device().setResponder(answerWith(event));
    PTPEventInterruptDataBlock data{};
    PTPEventBufBlock buf{};
    EXPECT_EQ(GetEvent(ctx(), &data, &buf), t.expected) << t.declared;
    if (t.expected == SInt16(0x2001)) {
      EXPECT_EQ(data.Code, 0xC101);
      EXPECT_EQ(data.EventParamCnt, t.params);
      if (t.params) {
        EXPECT_EQ(data.EventParameterPtr[1], 22u);
      }
      EXPECT_EQ(buf.size, event.size());
    }
    DeleteEvent(&data, &buf);
  }
  // Nothing pending: OK with no data.
  device().setResponder(answerWith({}));
  PTPEventBufBlock buf{};
  EXPECT_EQ(GetEvent(ctx(), nullptr, &buf), SInt16(0x2001));
  EXPECT_EQ(buf.size, 0u);
}

TEST_F(PTPEngineTest, ChangedParameterListSendsParameterZeroAndNeedsItsCount) {
  open();
  DatasetBytes list;
  list.u32(2).u16(0xD00A).u16(0xD02A);
  device().setResponder(answerWith(list.bytes()));
  // Whatever the last command left in the buffer.
  PTPDoAeAfAwbBlock ae{0x55};
  RC_DoAeAfAwb(ctx(), &ae);
  PTPChangedReleasePramsListBlock block{};
  ASSERT_EQ(GetChangedReleasePramsList(ctx(), &block), SInt16(0x2001));
  Command sent = device().commands().back();
  EXPECT_EQ(sent.length, 16u);
  EXPECT_EQ(sent.params, std::vector<UInt32>{0});
  EXPECT_EQ(block.ChangeParamsList.itemBytes, 4u);
  UInt32 count;
  std::memcpy(&count, list.bytes().data(), 4);
  EXPECT_EQ(block.ChangeParamsList.itemNum, count);
  DeleteChangedReleasePramsList(&block);
  EXPECT_EQ(block.ChangeParamsList.item, nullptr);
  device().setResponder(answerWith({1, 2, 3}));
  EXPECT_EQ(GetChangedReleasePramsList(ctx(), &block), kPTPTransportError);
  EXPECT_EQ(block.ChangeParamsList.itemNum, 0u);
}

TEST_F(PTPEngineTest, CustomizeItemRecordsSurviveLaterExchanges) {
  open();
  DatasetBytes records;
  records.u32(1).u32(100).u32(10).u32(7).u32(2).u32(200).u32(20).u32(8).u32(3);  // two and a bit
  device().setResponder(answerWith(records.bytes()));
  PTPCustomizeItemInfoBlock item{};
  ASSERT_EQ(GetCustomizeItemInfo(ctx(), &item), SInt16(0x2001));
  EXPECT_EQ(item.cusItemData.kindID, 1u);
  // An exchange in between (the event poll) overwrites the receive buffer.
  device().setResponder(answerWith(pattern(64)));
  PTPEventBufBlock buf{};
  ASSERT_EQ(GetEvent(ctx(), nullptr, &buf), SInt16(0x2001));
  DeleteEvent(nullptr, &buf);
  std::size_t exchanges = device().commands().size();
  ASSERT_EQ(GetCustomizeItemInfo(ctx(), &item), SInt16(0x2001));
  EXPECT_EQ(item.cusItemData.kindID, 2u);
  EXPECT_EQ(item.cusItemData.maxSize, 200u);
  EXPECT_EQ(item.cusItemData.formatID, 8u);
  EXPECT_EQ(device().commands().size(), exchanges);
  // Four bytes are left: not a record.
  EXPECT_EQ(GetCustomizeItemInfo(ctx(), &item), kPTPTransportError);
  // OK without data has no record to take.
  device().setResponder(answerWith({}));
  EXPECT_EQ(GetCustomizeItemInfo(ctx(), &item), kPTPTransportError);
}

TEST_F(PTPEngineTest, CustomizeDataIsReadOnceAndServedInBlocks) {
  open();
  const Bytes item = entrylessCustomizeItem();
  device().setResponder(answerWith(item));
  Bytes out(150);
  PTPCustomizeDataBlock block{4, 0, 0, out.data(), 60};
  for (UInt32 expected : {60u, 60u, 30u}) {
    UInt32 at = block.offset;
    block.dataPtr = out.data() + at;
    block.dataLength = 60;
    ASSERT_EQ(GetCustomizeData(ctx(), &block), 0);
    EXPECT_EQ(block.dataLength, expected);
  }
  EXPECT_EQ(block.fullLength, 150u);
  EXPECT_EQ(device().commands().size(), 1u);
  EXPECT_TRUE(std::equal(item.begin() + 42, item.end(), out.begin() + 42));
  EXPECT_EQ(ctx()->cachedCstmData, nullptr);
  // An offset beyond the item is refused.
  block = {4, 0, 0, out.data(), 10};
  ASSERT_EQ(GetCustomizeData(ctx(), &block), 0);
  block.offset = 151;
  EXPECT_EQ(GetCustomizeData(ctx(), &block), kPTPBadArgument);
}

// Reads near the item's end, each from a fresh cache: the last byte, a read
// starting at the very end (nothing left: 0 bytes, success) and one past it
// (refused).
TEST_F(PTPEngineTest, CustomizeDataReadsEndAtTheItemsVeryEnd) {
  open();
  const Bytes item = entrylessCustomizeItem();
  device().setResponder(answerWith(item));
  const struct {
    UInt32 offset;
    SInt16 expected;
    UInt32 copied;
  } cases[] = {{149, 0, 1}, {120, 0, 30}, {150, 0, 0}, {151, kPTPBadArgument, 0}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.offset);
    Bytes out(60, 0xEE);
    PTPCustomizeDataBlock block{4, t.offset, 0, out.data(), 60};
    ASSERT_EQ(GetCustomizeData(ctx(), &block), t.expected);
    EXPECT_EQ(block.fullLength, 150u);
    if (t.expected != 0) continue;
    EXPECT_EQ(block.dataLength, t.copied);
    EXPECT_EQ(block.offset, t.offset + t.copied);
    EXPECT_TRUE(std::equal(item.begin() + t.offset, item.end(), out.begin()));
    EXPECT_EQ(out[t.copied], 0xEE) << "nothing past the item";
    EXPECT_EQ(ctx()->cachedCstmData, nullptr) << "the read that reaches the end frees the cache";
  }
}

TEST_F(PTPEngineTest, CustomizeDataIsSentWholeWithItsLastBlockWhereverEntriesSplit) {
  open();
  Bytes received;
  device().setResponder(
      [&](ScriptedPTPDevice& d, const Command& c, const Bytes& data) {
        received = data;
        d.sendResponse(c.transactionID, 0x2001);
      },
      {kPTPOpSetCustomizeData});
  // Two entries (table up to 94), data area from 94.
  DatasetBytes item;
  item.u16(1).u32(2).u16(2).u16(3);
  for (int i = 0; i < 32; ++i) item.u8(0x20);
  item.u16(1).u32(94).u32(10);
  for (int i = 0; i < 16; ++i) item.u8('n');
  item.u16(2).u32(104).u32(6);
  for (int i = 0; i < 16; ++i) item.u8('m');
  item.raw(pattern(16));
  Bytes host = item.bytes();  // host order equals wire order on this machine
  PTPCustomizeDataBlock block{9, 0, UInt32(host.size()), nullptr, 0};
  // Blocks of 50, 30 and the rest: the second entry is split.
  for (UInt32 length : {50u, 30u, UInt32(host.size() - 80)}) {
    block.dataPtr = host.data() + block.offset;
    block.dataLength = length;
    SInt16 expected = block.offset + length == host.size() ? SInt16(0x2001) : SInt16(0);
    ASSERT_EQ(SetCustomizeData(ctx(), &block), expected);
  }
  EXPECT_EQ(received, host);
  EXPECT_EQ(device().commands().size(), 1u);
  EXPECT_EQ(ctx()->tmpCustomDataPtr, nullptr);
  EXPECT_EQ(ctx()->transactionID, 4u);  // every block took an ID
}

// After a general error, the capture status's low 16 bits name the reason;
// a status naming none, or one that cannot be read, leaves the general error:
// a failed capture never reads as done.
TEST_F(PTPEngineTest, CaptureAnsweredWithGeneralErrorGivesTheReasonItsStatusNames) {
  open();
  const struct {
    UInt16 statusResponse;  // the answer to the status query
    UInt32 status;
    SInt16 expected;
  } cases[] = {
      {0x2001, 0x00A5001F, SInt16(0x001F)},  // the reason in the low bits
      {0x2001, 0x0000200C, SInt16(0x200C)},
      {0x2001, 0x0000A008, SInt16(0xA008)},
      {0x2001, 0x00000000, SInt16(0x2002)},
      {0x2001, 0x00A50000, SInt16(0x2002)},  // high bits alone name nothing
      {0x2001, 0x00002001, SInt16(0x2002)},
      {0x2001, 0xFFFF2001, SInt16(0x2002)},
      {0x2019, 0x0000200C, SInt16(0x2002)},  // the status not read
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << t.statusResponse << " " << t.status);
    device().setResponder([&t](ScriptedPTPDevice& d, const Command& c, const Bytes&) {
      if (c.code == kPTPOpRC_GetCaptureStatus)
        d.sendResponse(c.transactionID, t.statusResponse, {t.status});
      else
        d.sendResponse(c.transactionID, 0x2002);
    });
    EXPECT_EQ(RC_Capture(ctx()), t.expected);
    EXPECT_EQ(RC_AskAboutPcEvf(ctx()), t.expected);
  }
}

TEST_F(PTPEngineTest, ObjectEntriesAreDecodedOnlyWhenTheCameraCountFits) {
  open();
  DatasetBytes entries;
  for (UInt32 h : {1u, 2u}) {
    entries.u32(h).u16(0x3001).u8(0x10).u32(0).u32(0);
    for (int i = 0; i < 13; ++i) entries.u8(i < 4 ? UInt8("MISC"[i]) : 0);
  }
  ObjectInfoExDataSet slots[3]{};
  struct Case {
    UInt32 claimed;
    std::size_t sentBytes;
    SInt16 expected;
    UInt32 entryNum;
  } cases[] = {{2, 56, 0x2001, 2}, {5, 56, 0x2001, 3}, {3, 56, kPTPTransportError, 3}, {2, 50, kPTPTransportError, 2}};
  for (const Case& t : cases) {
    Bytes sent(entries.bytes().begin(), entries.bytes().begin() + std::ptrdiff_t(t.sentBytes));
    device().setResponder(answerWith(sent, {t.claimed}));
    PTPGetObjectInfoExBlock block{3, slots};
    EXPECT_EQ(GetObjectInfoEx(ctx(), nullptr, 9, &block), t.expected) << t.claimed << " " << t.sentBytes;
    EXPECT_EQ(block.entryNum, t.entryNum);
  }
  EXPECT_EQ(device().commands().back().params, (std::vector<UInt32>{0, 0, 0, 9}));
}

TEST_F(PTPEngineTest, WholeObjectIsReadOnceAndServedFromTheCache) {
  open();
  Bytes object = pattern(1000);
  device().setResponder(answerWith(object));
  Bytes out(1000);
  UInt32 actual = 0;
  PTPObjectBlock block{5, 1000, out.data(), 0, 400, &actual};
  ASSERT_EQ(GetObject(ctx(), &block), 0);
  block.buffer = out.data() + 400;
  block.offset = 400;
  block.reqSize = 600;
  ASSERT_EQ(GetObject(ctx(), &block), 0);
  EXPECT_EQ(actual, 600u);
  EXPECT_EQ(out, object);
  EXPECT_EQ(device().commands().size(), 1u);
  EXPECT_EQ(ctx()->cachedObjData, nullptr);
  block.offset = 900;
  block.reqSize = 200;
  EXPECT_EQ(GetObject(ctx(), &block), kPTPBadArgument);
  EXPECT_EQ(actual, 0u);
  EXPECT_EQ(ctx()->cachedObjData, nullptr);
}

// The ObjectInfo of a print order announced into folder 0x30 of card 0x10001.
ObjectInfoDataSet PrintOrderInfo() {
  ObjectInfoDataSet info{};
  info.objFmtCode = kPTPFormatDPOF;
  info.storageID = 0x10001;
  info.parentObject = 0x30;
  std::strcpy(info.fileName, "AUTPRINT.MRK");
  return info;
}

TEST_F(PTPEngineTest, PrintOrdersStayOnlyInAFolderNamedMISC) {
  open();
  for (const char* folder : {"MISC", "DCIM"}) {
    device().setResponder(
        [folder](ScriptedPTPDevice& d, const Command& c, const Bytes&) {
          if (c.code == kPTPOpGetObjectInfoEx) {
            DatasetBytes e;
            e.u32(0x30).u16(0x3001).u8(0x10).u32(0).u32(0);
            for (int i = 0; i < 13; ++i) e.u8(i < 4 ? UInt8(folder[i]) : 0);
            d.sendData(c, e.bytes());
            d.sendResponse(c.transactionID, 0x2001, {1});
          } else {
            d.sendResponse(c.transactionID, 0x2001, {0x10001, 0x30, 0x77});
          }
        },
        {kPTPOpSendObjectInfo});
    ObjectInfoDataSet info = PrintOrderInfo();
    UInt32 storage = 0x10001, parent = 0x30;
    PTPSendObjectInfoBlock block{&storage, &parent, 0, &info};
    ASSERT_EQ(SendObjectInfo(ctx(), &block), SInt16(0x2001)) << folder;
    bool misc = std::strcmp(folder, "MISC") == 0;
    EXPECT_EQ(device().commands().back().params,
              misc ? (std::vector<UInt32>{0x10001, 0x30}) : (std::vector<UInt32>{0, 0}))
        << folder;
    EXPECT_EQ(block.handle, 0x77u);
    EXPECT_EQ(ctx()->sendObjHandle, 0x77u);
  }
}

// A print order with no folder to ask the camera about is the camera's to
// place: one for a folder the path table does not hold (announced with no
// card and no folder) and one for the top of a card (folder handle 0). The
// camera is not asked of any folder, and the order goes out with neither card
// nor folder, in the command and in its ObjectInfo (StorageID at byte 0,
// ParentObject at byte 38); the camera's answer says where it went.
TEST_F(PTPEngineTest, APrintOrderWithoutAFolderToAskAboutIsPlacedByTheCamera) {
  open();
  const struct {
    const char* what;
    UInt32 storage;
  } cases[] = {
      {"a folder the path table does not hold", 0},
      {"the top of a card", 0x10001},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.what);
    Bytes sentInfo;
    device().setResponder(
        [&sentInfo](ScriptedPTPDevice& d, const Command& c, const Bytes& payload) {
          sentInfo = payload;
          d.sendResponse(c.transactionID, 0x2001, {0x10001, 0x40, 0x78});
        },
        {kPTPOpSendObjectInfo});
    const size_t before = device().commands().size();
    ObjectInfoDataSet info = PrintOrderInfo();
    info.storageID = t.storage;
    info.parentObject = 0;
    UInt32 storage = t.storage, parent = 0;
    PTPSendObjectInfoBlock block{&storage, &parent, 0, &info};
    ASSERT_EQ(SendObjectInfo(ctx(), &block), SInt16(0x2001));
    ASSERT_EQ(device().commands().size(), before + 1) << "only the announcement goes";
    EXPECT_EQ(device().commands().back().code, kPTPOpSendObjectInfo);
    EXPECT_EQ(device().commands().back().params, (std::vector<UInt32>{0, 0}));
    ASSERT_GE(sentInfo.size(), 42u);
    auto wordAt = [&sentInfo](std::size_t at) {
      return platform::LittleEndianReader(sentInfo.data() + at, 4).u32();
    };
    EXPECT_EQ(wordAt(0), 0u) << "StorageID";
    EXPECT_EQ(wordAt(38), 0u) << "ParentObject";
    EXPECT_EQ(storage, 0x10001u);
    EXPECT_EQ(parent, 0x40u);
    EXPECT_EQ(block.handle, 0x78u);
  }
}

// Whether a print order's folder is MISC is the camera's to say: a read of
// the folder it refuses (or that fails) ends the announcement with that
// answer, and nothing is announced where the camera would choose.
TEST_F(PTPEngineTest, APrintOrderWhoseFolderCannotBeReadIsNotAnnounced) {
  open();
  const struct {
    const char* what;
    UInt16 answer;
    SInt16 expected;
  } cases[] = {
      {"busy", 0x2019, SInt16(0x2019)},
      {"general error", 0x2002, SInt16(0x2002)},
      {"invalid handle", 0x2009, SInt16(0x2009)},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.what);
    device().setResponder([&t](ScriptedPTPDevice& d, const Command& c, const Bytes&) {
      d.sendResponse(c.transactionID, c.code == kPTPOpGetObjectInfoEx ? t.answer : UInt16(0x2001), {0x10001, 0x30, 0x77});
    });
    const size_t before = device().commands().size();
    ObjectInfoDataSet info = PrintOrderInfo();
    UInt32 storage = 0x10001, parent = 0x30;
    PTPSendObjectInfoBlock block{&storage, &parent, 0, &info};
    EXPECT_EQ(SendObjectInfo(ctx(), &block), t.expected);
    ASSERT_EQ(device().commands().size(), before + 1);
    EXPECT_EQ(device().commands().back().code, kPTPOpGetObjectInfoEx);
    EXPECT_EQ(ctx()->sendObjHandle, 0u);
    EXPECT_EQ(storage, 0x10001u);
    EXPECT_EQ(parent, 0x30u);
  }
}

}  // namespace
}  // namespace camlink::ptptest
