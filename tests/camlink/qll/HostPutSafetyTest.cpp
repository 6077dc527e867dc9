// put, get, rm, mkdir and rmdir as someone out to lose a picture would try them:
// names in another letter case, empty files, names a camera cannot give
// back, an upload too large for the card, a Ctrl-C once the file to replace
// is deleted. Each row is a command, its exit code and words, and what the
// camera's folder holds afterwards: only the files the row names change.
#include <unistd.h>

#include <csignal>
#include <functional>
#include <map>
#include <optional>

#include "CardFolders.h"
#include "HostFixture.h"
#include "OwnSignals.h"
#include "QllFixture.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/compact/Protocol.h"
#include "sim/ptp/PtpCodes.h"
#include "sim/ptp/VirtualPtpCamera.h"

namespace qlltest {
namespace {

using namespace sim::host;

constexpr const char* kMyPicture = "my own picture";
const std::uint32_t kSamplePtpStorage = sim::ptp::StorageSpec{}.id;
// Names a compact or reflex card holds and gives back: multi-byte
// characters, and more than 200 bytes.
const std::vector<std::string> kLongAndWideNames = {"写真写真A.JPG", std::string(200, 'n') + ".JPG"};

// One command: what it answers and what changes in the folder (a name's new
// contents, or nothing when it is gone); and, for a download, the local
// file it leaves.
struct PutSafetyRow {
  const char* what;
  std::vector<std::string> args;
  int exitCode;
  const char* says;
  std::map<std::string, std::optional<std::string>> changes = {};
  std::optional<std::pair<std::string, std::string>> local = std::nullopt;  // path, contents
};

class HostPutSafetyTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    mine = folder + "/mine.jpg";
    empty = folder + "/empty.jpg";
    writeText(mine, kMyPicture);
    writeText(empty, "");
  }

  void expectRows(const FolderView& view, const std::vector<PutSafetyRow>& rows) {
    for (const PutSafetyRow& row : rows) {
      FolderFiles expected = view.files();
      for (const auto& [name, contents] : row.changes) {
        if (contents) {
          expected[name] = *contents;
        } else {
          expected.erase(name);
        }
      }
      std::vector<std::string> args = view.options;
      args.insert(args.end(), row.args.begin(), row.args.end());
      EXPECT_EQ(run(args), row.exitCode) << row.what << "\n" << out << err;
      const std::string& said = row.exitCode == kExitOK ? out : err;
      EXPECT_NE(said.find(row.says), std::string::npos) << row.what << "\n" << out << err;
      EXPECT_EQ(view.files(), expected) << row.what;
      if (row.local) {
        EXPECT_EQ(contentsOf(readFile(row.local->first)), row.local->second) << row.what;
      }
    }
  }

  FolderView compactView() { return compactFolder(camera); }
  static FolderView ptpView(const std::shared_ptr<sim::ptp::VirtualPtpCamera>& ptp) { return ptpFolder(ptp); }
  static FolderView reflexView() { return reflexFolder(); }

  std::shared_ptr<sim::ptp::VirtualPtpCamera> plugPtp() {
    auto ptp = makeSamplePtpCamera();
    EXPECT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
    return ptp;
  }

  static void plugReflex(UInt32 freeKilobytes = 32000) {
    sim::reflex::Camera reflex = sim::reflex::makeCamera(0xA001, "Vorel Orva W12");
    reflex.volumes[0].freeSpace = freeKilobytes;
    sim::reflex::plug(sim::reflex::Driver::kUSB, reflex);
  }

  // put, get and rm of each of `names` in `cameraFolder`: what put
  // accepts, get and rm reach under the same name.
  std::vector<PutSafetyRow> roundTrips(const std::string& cameraFolder, const std::vector<std::string>& names) {
    const std::string copy = folder + "/copy.jpg";
    std::vector<PutSafetyRow> rows;
    for (const std::string& name : names) {
      const std::string path = cameraFolder + "\\" + name;
      rows.push_back({"put", {"put", mine, path}, kExitOK, "->", {{name, kMyPicture}}});
      rows.push_back(
          {"get by the name put took", {"--force", "get", path, copy}, kExitOK, "->", {}, {{copy, kMyPicture}}});
      rows.push_back({"rm by the name put took", {"rm", path}, kExitOK, "deleted", {{name, std::nullopt}}});
    }
    return rows;
  }

  // An empty file is refused before anything reaches the card, also with
  // --force over a picture of `cameraFolder`.
  std::vector<PutSafetyRow> emptyFileRows(const std::string& cameraFolder) {
    return {
        {"put of an empty file", {"put", empty, cameraFolder + "\\NEW.JPG"}, kExitLocalFile, "is empty"},
        {"put of an empty LOCAL (an unset variable)",
         {"put", "", cameraFolder + "\\NEW.JPG"},
         kExitUsage,
         "put: the LOCAL given is empty"},
        {"--force put of an empty file over a picture",
         {"--force", "put", empty, cameraFolder + "\\IMG_0001.JPG"},
         kExitLocalFile,
         "is empty"},
    };
  }

  // --force put over `cameraFolder`'s IMG_0001.JPG, whose card holds `room`
  // bytes once it is deleted: a file larger than that is refused before the
  // delete, one that fits replaces the picture.
  std::vector<PutSafetyRow> roomRows(const std::string& cameraFolder, std::size_t tooLarge, std::size_t fits) {
    const std::string large = folder + "/large.jpg", fitting = folder + "/fitting.jpg";
    writeText(large, std::string(tooLarge, 'L'));
    writeText(fitting, std::string(fits, 'f'));
    return {
        {"--force put of more than the card holds with the picture deleted",
         {"--force", "put", large, cameraFolder + "\\IMG_0001.JPG"},
         kExitCameraFailed,
         "the card is too full"},
        {"--force put of what fits once the picture is deleted",
         {"--force", "put", fitting, cameraFolder + "\\IMG_0001.JPG"},
         kExitOK,
         "->",
         {{"IMG_0001.JPG", contentsOf(std::string(fits, 'f'))}}},
    };
  }

  // rmdir and mkdir of a name the card holds: `folderName` names
  // `cameraFolder`'s folder and `pictureName` its IMG_0001.JPG, each as the
  // camera compares names. Each is refused, saying what is there.
  static std::vector<PutSafetyRow> takenNameRows(const std::string& folderName, const std::string& pictureName) {
    return {
        {"rmdir of the card", {"rmdir", "A:"}, kExitCameraFailed, "cannot remove A:\\: it is a card"},
        {"mkdir of the card", {"mkdir", "A:\\"}, kExitCameraFailed, "cannot create A:\\: it is a card"},
        {"mkdir of the folder the pictures are in",
         {"mkdir", folderName},
         kExitCameraFailed,
         "a folder of that name is on the camera"},
        {"mkdir over a picture", {"mkdir", pictureName}, kExitCameraFailed, "a file of that name is on the camera"},
    };
  }

  std::string mine;   // a local picture
  std::string empty;  // an empty local file
};

TEST_F(HostPutSafetyTest, TheCompactCardsNamesAreLookedUpWithoutRegardToCase) {
  FolderView view = compactView();
  std::string second = view.files().at("IMG_0002.JPG");
  expectRows(view, {
                       {"put over a name the card holds in capitals",
                        {"put", mine, "A:\\DCIM\\100QUILL\\img_0001.jpg"},
                        kExitCameraFailed,
                        "exists on the camera (--force replaces it)"},
                       {"--force put replaces that file, under the name given",
                        {"--force", "put", mine, "A:\\DCIM\\100QUILL\\img_0001.jpg"},
                        kExitOK,
                        "-> A:\\DCIM\\100QUILL\\img_0001.jpg",
                        {{"IMG_0001.JPG", std::nullopt}, {"img_0001.jpg", kMyPicture}}},
                       {"get in small letters",
                        {"get", "A:\\DCIM\\100QUILL\\img_0002.jpg", folder + "/second.jpg"},
                        kExitOK,
                        "->",
                        {},
                        {{folder + "/second.jpg", second}}},
                       {"rm in small letters",
                        {"rm", "A:\\DCIM\\100QUILL\\img_0002.jpg"},
                        kExitOK,
                        "deleted",
                        {{"IMG_0002.JPG", std::nullopt}}},
                       {"rmdir finds the folder in small letters",
                        {"rmdir", "a:\\dcim\\100quill"},
                        kExitCameraFailed,
                        "the folder is not empty"},
                   });
  expectRuns({
      {{"mkdir", "A:\\DCIM\\EMPTY"}, kExitOK, "created"},
      {{"rmdir", "A:\\dcim\\empty"}, kExitOK, "removed"},
      {{"ls", "A:\\DCIM"}, kExitOK, "100QUILL"},
  });
  EXPECT_EQ(out.find("EMPTY"), std::string::npos) << out;
}

TEST_F(HostPutSafetyTest, APtpCardTellsNamesApartByCase) {
  auto ptp = plugPtp();
  expectRows(ptpView(ptp), {
                               {"get in small letters names no file",
                                {"get", "A:\\DCIM\\100VOREL\\img_0001.jpg"},
                                kExitCameraFailed,
                                "no such file on the camera"},
                               {"put in small letters is a new file",
                                {"put", mine, "A:\\DCIM\\100VOREL\\img_0001.jpg"},
                                kExitOK,
                                "-> A:\\DCIM\\100VOREL\\img_0001.jpg",
                                {{"img_0001.jpg", kMyPicture}}},
                               {"rm in small letters removes that one",
                                {"rm", "A:\\DCIM\\100VOREL\\img_0001.jpg"},
                                kExitOK,
                                "deleted",
                                {{"img_0001.jpg", std::nullopt}}},
                           });
}

TEST_F(HostPutSafetyTest, AReflexCardTellsNamesApartByCase) {
  plugReflex();
  expectRows(reflexView(), {
                               {"get in small letters names no file",
                                {"get", "A:\\DCIM\\100REFLX\\img_0001.jpg"},
                                kExitCameraFailed,
                                "no such file on the camera"},
                               {"put in small letters is a new file",
                                {"put", mine, "A:\\DCIM\\100REFLX\\img_0001.jpg"},
                                kExitOK,
                                "->",
                                {{"img_0001.jpg", kMyPicture}}},
                           });
}

TEST_F(HostPutSafetyTest, FolderCommandsSayWhatANameTheCardHoldsIs) {
  expectRows(compactView(), takenNameRows("a:\\dcim\\100quill", "A:\\DCIM\\100QUILL\\img_0001.jpg"));
  auto ptp = plugPtp();
  expectRows(ptpView(ptp), takenNameRows("A:\\DCIM\\100VOREL", "A:\\DCIM\\100VOREL\\IMG_0001.JPG"));
}

TEST_F(HostPutSafetyTest, FolderCommandsSayWhatANameAReflexCardHoldsIs) {
  plugReflex();
  expectRows(reflexView(), takenNameRows("A:\\DCIM\\100REFLX", "A:\\DCIM\\100REFLX\\IMG_0001.JPG"));
}

TEST_F(HostPutSafetyTest, AnEmptyFileIsRefusedBeforeAnythingOnEveryKind) {
  expectRows(compactView(), emptyFileRows("A:\\DCIM\\100QUILL"));
  auto ptp = plugPtp();
  expectRows(ptpView(ptp), emptyFileRows("A:\\DCIM\\100VOREL"));
}

TEST_F(HostPutSafetyTest, AnEmptyFileIsRefusedBeforeAnythingOnAReflexCamera) {
  plugReflex();
  expectRows(reflexView(), emptyFileRows("A:\\DCIM\\100REFLX"));
}

TEST_F(HostPutSafetyTest, APtpCameraTakesOnlyNamesItCanGiveBack) {
  auto ptp = plugPtp();
  const std::string inFolder = "A:\\DCIM\\100VOREL\\";
  std::vector<PutSafetyRow> rows = {
      {"a name of 18 bytes",
       {"put", mine, inFolder + "HOLIDAY_2024_A.JPG"},
       kExitUsage,
       "this camera keeps 12 bytes of a name"},
      {"another that would be listed alike",
       {"put", mine, inFolder + "HOLIDAY_2024_B.JPG"},
       kExitUsage,
       "HOLIDAY_2024_B.JPG has 18"},
      {"four two-byte-wide characters and more",
       {"put", mine, inFolder + "写真写真A.JPG"},
       kExitUsage,
       "this camera keeps 12 bytes of a name"},
      {"a name of 64 bytes, with --force",
       {"--force", "put", mine, inFolder + std::string(60, 'N') + ".JPG"},
       kExitUsage,
       "give a name of at most 12 bytes"},
      {"a name the camera takes for a movie's thumbnail", {"put", mine, inFolder + "MVI_0001.THM"}, kExitUsage, ".THM"},
      {"a folder of 14 bytes",
       {"mkdir", "A:\\DCIM\\HOLIDAY_2024_A"},
       kExitUsage,
       "this camera keeps 12 bytes of a name"},
      {"a folder on the way that no listing could name",
       {"put", mine, "A:\\DCIM\\HOLIDAY_2024_AB\\IMG.JPG"},
       kExitUsage,
       "HOLIDAY_2024_AB has 15"},
  };
  // A file the camera would keep where no listing shows it, or put where
  // it chooses.
  std::vector<PutSafetyRow> unreachable = {
      {"a file at the top of the card",
       {"put", mine, "A:\\README.TXT"},
       kExitUsage,
       "this camera lists nothing at the top of its card"},
      {"a picture at the top of the card",
       {"--force", "put", mine, "A:\\IMG_0001.JPG"},
       kExitUsage,
       "put it in a folder (A:\\DCIM\\...)"},
      {"a file in a folder the camera does not have",
       {"put", mine, "A:\\DCIM\\100OTHER\\README.TXT"},
       kExitCameraFailed,
       "A:\\DCIM\\100OTHER: no such folder on the camera; nothing was sent"},
  };
  rows.insert(rows.end(), unreachable.begin(), unreachable.end());
  std::vector<PutSafetyRow> trips = roundTrips("A:\\DCIM\\100VOREL", {"HOLIDAY_2024", "写真写真"});
  rows.insert(rows.end(), trips.begin(), trips.end());
  std::size_t objects = ptp->camera().objects().size();
  expectRows(ptpView(ptp), rows);
  EXPECT_EQ(ptp->camera().objects().size(), objects) << "a file was left outside the folder";
}

// A PTP camera keeps 12 bytes of a name: a name of exactly 12 bytes is
// taken whole (put, then get and rm reach it; mkdir asks the camera), one
// of 13 is refused before anything reaches the card, counted in bytes
// whatever the characters (a three-byte character whose last byte would be
// the 13th included).
TEST_F(HostPutSafetyTest, APtpCameraTakesTwelveBytesOfANameAndRefusesThirteen) {
  auto ptp = plugPtp();
  const struct {
    const char* what;
    std::string name;
    bool taken;
  } kNames[] = {
      {"12 ASCII bytes", "HOLIDAY_2024", true},
      {"13 ASCII bytes", "HOLIDAY_2024A", false},
      {"four three-byte characters, 12 bytes", "写真写真", true},
      {"four three-byte characters and a letter, 13 bytes", "写真写真A", false},
      {"a letter and four three-byte characters, 13 bytes", "A写真写真", false},
  };
  const std::string kFolder = "A:\\DCIM\\100VOREL";
  constexpr const char* kRefused = " has 13; give a name of at most 12 bytes";
  std::vector<PutSafetyRow> rows;
  for (const auto& n : kNames) {
    const std::string path = kFolder + "\\" + n.name;
    if (n.taken) {
      std::vector<PutSafetyRow> trips = roundTrips(kFolder, {n.name});
      rows.insert(rows.end(), trips.begin(), trips.end());
      // The name passes: the camera is asked, and this one makes no folders.
      rows.push_back(
          {n.what, {"mkdir", path}, kExitCameraFailed, "creating the folder: this camera does not offer it"});
    } else {
      rows.push_back({n.what, {"put", mine, path}, kExitUsage, kRefused});
      rows.push_back({n.what, {"--force", "put", mine, path}, kExitUsage, kRefused});
      rows.push_back({n.what, {"mkdir", path}, kExitUsage, kRefused});
    }
  }
  std::size_t objects = ptp->camera().objects().size();
  expectRows(ptpView(ptp), rows);
  EXPECT_EQ(ptp->camera().objects().size(), objects) << "a file or folder was left outside the folder";
}

TEST_F(HostPutSafetyTest, APtpPutWhoseNameIsTakenWhereTheCameraFilesItSaysWhere) {
  // The camera files a picture into the newest folder of DCIM, wherever it
  // was sent, and refuses a name that folder holds.
  auto ptp = plugPtp();
  ptp->camera().addFolder(kSamplePtpStorage, "DCIM\\099OLDER");
  const std::string taken = "a file of that name is already in A:\\DCIM\\100VOREL";
  expectRows(ptpView(ptp),
             {
                 {"put into DCIM itself", {"put", mine, "A:\\DCIM\\IMG_0001.JPG"}, kExitCameraFailed, taken.c_str()},
                 {"put into an older folder",
                  {"put", mine, "A:\\DCIM\\099OLDER\\IMG_0002.JPG"},
                  kExitCameraFailed,
                  taken.c_str()},
                 {"--force put into an older folder",
                  {"--force", "put", mine, "A:\\DCIM\\099OLDER\\IMG_0003.JPG"},
                  kExitCameraFailed,
                  taken.c_str()},
                 {"a name free there is filed there",
                  {"put", mine, "A:\\DCIM\\099OLDER\\NEW.JPG"},
                  kExitOK,
                  "-> A:\\DCIM\\100VOREL\\NEW.JPG",
                  {{"NEW.JPG", kMyPicture}}},
             });
  std::uint32_t older = ptp->camera().findObject(kSamplePtpStorage, "DCIM\\099OLDER")->handle;
  for (const sim::ptp::ObjectRecord& object : ptp->camera().objects()) EXPECT_NE(object.parent, older) << object.name;
}

// A PTP camera files a picture, a movie or a raw file into the newest
// folder of DCIM wherever it is sent, firmware and a print order (outside a
// folder named MISC) at the top of its card, other kinds where they are
// sent. --force replaces a file only where the upload will take its place:
// anywhere else the file would be deleted and the upload filed elsewhere.
TEST_F(HostPutSafetyTest, APtpPutReplacesOnlyWhereTheCameraFilesTheUpload) {
  auto ptp = plugPtp();
  sim::ptp::FileSpec older;
  older.data.assign(kMyPicture, kMyPicture + 5);
  for (const char* name : {"OLD.JPG", "IMG_0001.JPG", "NOTES.TXT"}) {
    ptp->camera().addFile(kSamplePtpStorage, std::string("DCIM\\099OLDER\\") + name, older);
  }
  ptp->camera().addFolder(kSamplePtpStorage, "MISC");
  const std::string elsewhere = ": this camera files a file of that kind into A:\\DCIM\\100VOREL, wherever it is sent";
  const std::string topOfCard = "this camera files a file of that kind at the top of its card";
  expectRows(ptpCard(ptp),
             {
                 {"--force put over a picture of an older folder",
                  {"--force", "put", mine, "A:\\DCIM\\099OLDER\\OLD.JPG"},
                  kExitCameraFailed,
                  ("cannot replace A:\\DCIM\\099OLDER\\OLD.JPG" + elsewhere).c_str()},
                 {"--force put over a name the older and the newest folder hold",
                  {"--force", "put", mine, "A:\\DCIM\\099OLDER\\IMG_0001.JPG"},
                  kExitCameraFailed,
                  ("cannot replace A:\\DCIM\\099OLDER\\IMG_0001.JPG" + elsewhere).c_str()},
                 {"put over a picture of an older folder",
                  {"put", mine, "A:\\DCIM\\099OLDER\\OLD.JPG"},
                  kExitCameraFailed,
                  "A:\\DCIM\\099OLDER\\OLD.JPG exists on the camera, and --force cannot replace it"},
                 {"--force put of a kind filed where it is sent",
                  {"--force", "put", mine, "A:\\DCIM\\099OLDER\\NOTES.TXT"},
                  kExitOK,
                  "-> A:\\DCIM\\099OLDER\\NOTES.TXT",
                  {{"DCIM\\099OLDER\\NOTES.TXT", kMyPicture}}},
                 {"put of firmware", {"put", mine, "A:\\DCIM\\100VOREL\\UPDATE.FIR"}, kExitUsage, topOfCard.c_str()},
                 {"put of a print order outside MISC",
                  {"put", mine, "A:\\DCIM\\100VOREL\\AUTPRINT.MRK"},
                  kExitUsage,
                  topOfCard.c_str()},
                 {"put of a print order into MISC",
                  {"put", mine, "A:\\MISC\\AUTPRINT.MRK"},
                  kExitOK,
                  "-> A:\\MISC\\AUTPRINT.MRK",
                  {{"MISC\\AUTPRINT.MRK", kMyPicture}}},
             });
}

// The newest folder of DCIM is the one whose name comes last, wherever the
// camera lists it: here it was made between the folder listed first and
// the one listed last.
TEST_F(HostPutSafetyTest, APtpPutFindsTheNewestFolderWhereverItIsListed) {
  auto ptp = plugPtp();
  sim::ptp::FileSpec older;
  older.data.assign(kMyPicture, kMyPicture + 5);
  ptp->camera().addFile(kSamplePtpStorage, "DCIM\\102NEWEST\\TAKEN.JPG", older);
  ptp->camera().addFile(kSamplePtpStorage, "DCIM\\101OLDER\\OLD.JPG", older);
  std::vector<std::string> ls = ptpCard(ptp).options;
  ls.insert(ls.end(), {"ls", "A:\\DCIM"});
  ASSERT_EQ(run(ls), kExitOK) << err;
  std::size_t first = out.find("100VOREL"), newest = out.find("102NEWEST"), last = out.find("101OLDER");
  ASSERT_TRUE(first < newest && newest < last && last != std::string::npos) << "not the order wanted:\n" << out;

  const std::string filedIn = " this camera files a file of that kind into A:\\DCIM\\102NEWEST, wherever it is sent";
  const std::string taken = "a file of that name is already in A:\\DCIM\\102NEWEST, where this camera files it";
  expectRows(ptpCard(ptp),
             {
                 {"put of a picture into the folder listed first",
                  {"put", mine, "A:\\DCIM\\100VOREL\\NEW.JPG"},
                  kExitOK,
                  "-> A:\\DCIM\\102NEWEST\\NEW.JPG",
                  {{"DCIM\\102NEWEST\\NEW.JPG", kMyPicture}}},
                 {"put of a name the newest folder holds",
                  {"put", mine, "A:\\DCIM\\101OLDER\\TAKEN.JPG"},
                  kExitCameraFailed,
                  taken.c_str()},
                 {"--force put over a picture of the folder listed first",
                  {"--force", "put", mine, "A:\\DCIM\\100VOREL\\IMG_0001.JPG"},
                  kExitCameraFailed,
                  ("cannot replace A:\\DCIM\\100VOREL\\IMG_0001.JPG:" + filedIn).c_str()},
                 {"--force put over a picture of the folder listed last",
                  {"--force", "put", mine, "A:\\DCIM\\101OLDER\\OLD.JPG"},
                  kExitCameraFailed,
                  ("cannot replace A:\\DCIM\\101OLDER\\OLD.JPG:" + filedIn).c_str()},
             });
}

// Ctrl-C during a PTP put into an older folder: the person is told, and
// the run removes, the file where the camera filed it.
TEST_F(HostPutSafetyTest, CtrlCDuringAPtpPutRemovesTheUploadWhereTheCameraFiledIt) {
  auto ptp = plugPtp();
  ptp->camera().addFolder(kSamplePtpStorage, "DCIM\\099OLDER");
  const std::string movie = folder + "/movie.avi";
  writeText(movie, std::string(3 * 0xFE00 + 700, 'm'));
  FolderView card = ptpCard(ptp);
  FolderFiles before = card.files();
  ptp->watchReads([device = ptp.get(), sent = false]() mutable {
    if (sent) return;
    for (const sim::ptp::Transaction& t : device->camera().transactions()) {
      sent = sent || t.code == sim::ptp::kOpSendPartialObject;
    }
    if (sent) {
      EXPECT_TRUE(raiseInThisProgram(SIGINT));
    }
  });
  constexpr const char* kFiled = "A:\\DCIM\\100VOREL\\MVI_0009.AVI";
  EXPECT_EQ(run({"--camera", "2", "put", movie, "A:\\DCIM\\099OLDER\\MVI_0009.AVI"}), kExitInterrupted) << err;
  EXPECT_NE(err.find(std::string("it will finish, then ") + kFiled + " is removed from the camera"), std::string::npos)
      << err;
  EXPECT_NE(err.find(std::string("uploading interrupted: ") + kFiled + " removed from the camera"), std::string::npos)
      << err;
  EXPECT_EQ(card.files(), before);
}

// A camera of two cards files a picture on the first it can write to,
// which its card list does not say: a picture on the other card is never
// deleted for an upload that may land elsewhere.
TEST_F(HostPutSafetyTest, APtpCameraOfTwoCardsReplacesNoPictureItMayFileElsewhere) {
  auto ptp = plugPtp();
  sim::ptp::StorageSpec second;
  second.id = 0x00020001;
  second.label = "B";
  ptp->camera().addStorage(second);
  sim::ptp::FileSpec picture;
  picture.data.assign(kMyPicture, kMyPicture + 5);
  ptp->camera().addFile(second.id, "DCIM\\100VOREL\\IMG_0001.JPG", picture);
  FolderView cardB = ptpCard(ptp, second.id);
  FolderFiles onB = cardB.files();
  expectRows(ptpCard(ptp), {
                               {"--force put over a picture of the second card",
                                {"--force", "put", mine, "B:\\DCIM\\100VOREL\\IMG_0001.JPG"},
                                kExitCameraFailed,
                                "cannot replace B:\\DCIM\\100VOREL\\IMG_0001.JPG: this camera files a file of "
                                "that kind into a folder of its choice",
                                {}},
                               {"put of a new picture to the second card",
                                {"put", mine, "B:\\DCIM\\100VOREL\\NEW.JPG"},
                                kExitOK,
                                "-> A:\\DCIM\\100VOREL\\NEW.JPG",
                                {{"DCIM\\100VOREL\\NEW.JPG", kMyPicture}}},
                           });
  EXPECT_EQ(cardB.files(), onB);
}

// A card with no DCIM (one formatted, say): the camera makes the folder it
// files a picture in, and only a name it files where sent can be replaced.
TEST_F(HostPutSafetyTest, APtpCardWithoutDcimTakesAPictureIntoAFolderOfItsOwn) {
  auto ptp = std::make_shared<sim::ptp::VirtualPtpCamera>();
  ptp->camera().addStorage({});
  sim::ptp::FileSpec picture;
  picture.data.assign(kMyPicture, kMyPicture + 5);
  ptp->camera().addFile(kSamplePtpStorage, "MISC\\OLD.JPG", picture);
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
  expectRows(ptpCard(ptp), {
                               {"--force put over a picture outside DCIM",
                                {"--force", "put", mine, "A:\\MISC\\OLD.JPG"},
                                kExitCameraFailed,
                                "cannot replace A:\\MISC\\OLD.JPG: this camera files a file of that kind into a "
                                "folder of its choice",
                                {}},
                               {"put of a picture",
                                {"put", mine, "A:\\MISC\\NEW.JPG"},
                                kExitOK,
                                "-> A:\\DCIM\\100VOREL\\NEW.JPG",
                                {{"DCIM\\100VOREL\\NEW.JPG", kMyPicture}}},
                           });
}

TEST_F(HostPutSafetyTest, APtpMoviesThumbnailIsNotSaidToBeDeleted) {
  auto ptp = plugPtp();
  sim::ptp::FileSpec movie;
  movie.data.assign(3000, 'v');
  movie.thumbnail.assign(200, 't');
  ptp->camera().addFile(kSamplePtpStorage, "DCIM\\100VOREL\\MVI_0001.AVI", movie);
  expectRows(ptpView(ptp),
             {
                 {"ls shows the movie's thumbnail beside it", {"ls", "A:\\DCIM\\100VOREL"}, kExitOK, "MVI_0001.THM"},
                 {"rm of the thumbnail, which the camera would answer as done",
                  {"rm", "A:\\DCIM\\100VOREL\\MVI_0001.THM"},
                  kExitCameraFailed,
                  "this camera deletes nothing by a name ending in .THM"},
                 {"rm of the movie",
                  {"rm", "A:\\DCIM\\100VOREL\\MVI_0001.AVI"},
                  kExitOK,
                  "deleted",
                  {{"MVI_0001.AVI", std::nullopt}}},
             });
}

TEST_F(HostPutSafetyTest, ACompactCardGivesBackLongAndWideNames) {
  expectRows(compactView(), roundTrips("A:\\DCIM\\100QUILL", kLongAndWideNames));
}

TEST_F(HostPutSafetyTest, AReflexCardGivesBackLongAndWideNames) {
  plugReflex();
  expectRows(reflexView(), roundTrips("A:\\DCIM\\100REFLX", kLongAndWideNames));
}

TEST_F(HostPutSafetyTest, AForcePutACompactCardCannotTakeDeletesNothing) {
  constexpr std::uint64_t kCardBytes = 20000;
  sim::compact::MemoryCard card(kSampleDrive, kCardBytes);
  ASSERT_TRUE(card.addFolder("DCIM\\100QUILL"));
  ASSERT_TRUE(card.addFile("DCIM\\100QUILL\\IMG_0001.JPG", std::vector<std::uint8_t>(8000, 'p')));
  camera->camera().removeCard(kSampleDrive);
  camera->camera().insertCard(std::move(card));
  // The library leaves at least one byte of a compact card free.
  expectRows(compactView(), roomRows("A:\\DCIM\\100QUILL", kCardBytes, kCardBytes - 1));
}

TEST_F(HostPutSafetyTest, AForcePutAPtpCardCannotTakeDeletesNothing) {
  constexpr std::uint64_t kCardBytes = 20000;
  auto ptp = std::make_shared<sim::ptp::VirtualPtpCamera>();
  ptp->camera().addStorage(sim::ptp::StorageSpec{.capacity = kCardBytes});
  sim::ptp::FileSpec picture;
  picture.data.assign(8000, 'p');
  ptp->camera().addFile(kSamplePtpStorage, "DCIM\\100VOREL\\IMG_0001.JPG", picture);
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
  expectRows(ptpView(ptp), roomRows("A:\\DCIM\\100VOREL", kCardBytes, kCardBytes - 1));
}

TEST_F(HostPutSafetyTest, AForcePutAReflexCardCannotTakeDeletesNothing) {
  // The picture takes 147 KB of the card (150000 bytes), 10 more are free,
  // and the card takes a file that fills its last kilobyte.
  plugReflex(10);
  constexpr std::size_t kRoomBytes = (147 + 10) * 1024;
  expectRows(reflexView(), roomRows("A:\\DCIM\\100REFLX", kRoomBytes + 1, kRoomBytes));
}

TEST_F(HostPutSafetyTest, AForcePutWhoseUploadFailsSaysTheOriginalIsGone) {
  plugReflex();
  // The driver takes the deletion, then refuses the upload's first block.
  sim::reflex::failNext(sim::reflex::Driver::kUSB, "putFile", {sim::reflex::kDrvBadArgument});
  expectRows(reflexView(), {{"--force put whose upload the camera refuses",
                             {"--force", "put", mine, "A:\\DCIM\\100REFLX\\IMG_0001.JPG"},
                             kExitCameraFailed,
                             "nothing of it is on the camera; the file A:\\DCIM\\100REFLX\\IMG_0001.JPG held is gone",
                             {{"IMG_0001.JPG", std::nullopt}}}});
}

TEST_F(HostPutSafetyTest, ASignalDuringAForcePutKeepsTheUploadOnceTheOriginalIsDeleted) {
  constexpr std::size_t kMovieBytes = 4 << 20;
  constexpr const char* kPicture = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";
  const std::string movie = folder + "/movie.mov";
  writeText(movie, std::string(kMovieBytes, 'm'));
  // Each signal, and the words that name it in what the run says.
  const std::vector<std::pair<int, std::string>> signals = {
      {SIGINT, "Ctrl-C"}, {SIGHUP, "SIGHUP (the terminal closed)"}, {SIGTERM, "SIGTERM"}};
  for (const auto& [signal, named] : signals) {
    FolderView view = compactView();
    FolderFiles expected = view.files();
    expected["IMG_0001.JPG"] = contentsOf(std::string(kMovieBytes, 'm'));
    signalAtRead(sim::compact::kMessagePutFile, 3, signal);
    WatchedOutput errors([](const std::string&) {});
    WatchedOutput output([](const std::string&) {});
    int code = runHost({"--force", "put", movie, kPicture}, output.file(), errors.file());
    // The work could not be undone once the picture was gone: it is done.
    EXPECT_EQ(code, kExitOK) << named << errors.written();
    EXPECT_NE(errors.written().find(std::string("the file it replaces is deleted: it will finish and ") + kPicture +
                                    " is kept"),
              std::string::npos)
        << errors.written();
    EXPECT_NE(errors.written().find(named + " came after " + kPicture +
                                    " was deleted, so the upload was "
                                    "finished: " +
                                    kPicture + " holds " + movie),
              std::string::npos)
        << errors.written();
    EXPECT_NE(output.written().find(movie + " -> " + kPicture), std::string::npos) << output.written();
    EXPECT_EQ(view.files(), expected) << named;
  }
}

}  // namespace
}  // namespace qlltest
