// The walk behind a folder listing: from the path's object down through its
// folders, within the depth asked for.
#include <algorithm>
#include <cstring>

#include "ptp/PTPDirListing.h"
#include "ptp/PTPFileOperations.h"
#include "ptp/PTPMappedStatus.h"
#include "ptp/PTPOperations.h"
#include "ptp/PTPPathLookup.h"
#include "ptp/PTPPathTable.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

constexpr UInt8 kAttributeArchive = 0x20;
constexpr UInt16 kAssocGenericFolder = 1;
constexpr UInt16 kAssocAncillaryData = 7;

// One level of the walk: the children of one folder.
struct Level {
  UInt32 folder;  // the folder's handle, 0 for a storage
  UInt16 folderAssocType;
  std::vector<UInt32> children;
  UInt32 CurIdx = 0;  // next child to visit
};

// The handles of a folder's children.
SInt32 ChildrenOf(PTPDataBlock* ptpBlockPtr, UInt32 storageID, UInt32 folder, std::vector<UInt32>* children) {
  PTPStorageFormatHandleBlock where{storageID, 0, folder};
  PTPStorageIDHandleListBlock list{};
  SInt32 status = MappedStatus(GetObjectHandles(ptpBlockPtr, &where, &list));
  if (status == 0 && list.TotalNum > 0)
    children->assign(list.tmpFileHandleList, list.tmpFileHandleList + list.TotalNum);
  DeleteObjectHandles(&list);
  return status;
}

// The objects directly on a storage, from the path table.
void TopObjectsOf(UInt32 storageID, std::vector<UInt32>* children) {
  const PTPFullPathToHandleNumBlock& table = gPTPFullPathToHandleNumBlock;
  for (UInt32 i = 0; i < table.TotalFileNum; ++i) {
    const PTPFullPathToHandleBlock& entry = table.ptpFullPathToHandleBlockPtr[i];
    if (entry.TopDir == 1 && entry.StorageID == storageID) children->push_back(entry.Handle);
  }
}

// Whether a child is a folder, with its association type. A child whose
// ObjectInfo cannot be read is listed as it is.
bool IsFolder(PTPDataBlock* ptpBlockPtr, UInt32 handle, const ObjectInfoExDataSet& infoEx, UInt16* assocType) {
  if (infoEx.FileAttributes & kAttributeArchive) return false;
  ImageObjectRecord object{};
  object.objectHandle = handle;
  PTPObjectInfoBlock block{&object, 0};
  if (MappedStatus(GetObjectInfo(ptpBlockPtr, &block)) != 0 || object.objFmtCode != kPTPFormatAssociation) return false;
  *assocType = object.assocType;
  return true;
}

bool OnStack(const std::vector<Level>& stack, UInt32 handle) {
  return std::any_of(stack.begin(), stack.end(), [handle](const Level& l) { return l.folder == handle; });
}

}  // namespace

SInt32 CreateCollectDirEntries(PTPDataBlock* ptpBlockPtr, const char* cFullPath, UInt8 depth,
                               std::vector<PTPCollectInfo>* collectDirHandles) {
  if (!ptpBlockPtr || !cFullPath || !collectDirHandles) return -1;
  std::vector<PTPCollectInfo>& list = *collectDirHandles;
  list.clear();
  Str255 path;
  if (std::strlen(cFullPath) > 255) return 0;
  CStrToPStr(cFullPath, path, sizeof path);
  if (SInt32 status = CurrentPathTable(ptpBlockPtr); status != 0) return status;
  UInt32 index = 0;
  if (GetIndexPTPFullPathToHandleNumBlock(&gPTPFullPathToHandleNumBlock, path, &index, nullptr) != kPTPPathFound)
    return 0;
  const PTPFullPathToHandleBlock& start = gPTPFullPathToHandleNumBlock.ptpFullPathToHandleBlockPtr[index];
  UInt32 storageID = start.StorageID;
  list.push_back({start.Handle, kCollectEnter});

  // The stack holds at most depth + 2 levels; an ancillary-data folder is
  // entered at any level within that, never one already on the way down.
  const size_t maxLevels = size_t(depth) + 2;
  std::vector<Level> stack(1);
  stack[0].folder = start.Handle;
  stack[0].folderAssocType = kAssocGenericFolder;
  SInt32 status = 0;
  if (start.Handle == 0) {
    TopObjectsOf(storageID, &stack[0].children);
  } else {
    status = ChildrenOf(ptpBlockPtr, storageID, start.Handle, &stack[0].children);
  }

  while (status == 0 && !stack.empty()) {
    Level& level = stack.back();
    size_t l = stack.size() - 1;
    bool descended = false;
    while (level.CurIdx < level.children.size()) {
      UInt32 child = level.children[level.CurIdx++];
      ObjectInfoExDataSet infoEx{};
      status = GetOneObjectInfoExProcess(ptpBlockPtr, child, &infoEx);
      if (status != 0) break;
      UInt16 assocType = 0;
      bool enter = IsFolder(ptpBlockPtr, child, infoEx, &assocType) &&
                   (l < depth || assocType == kAssocAncillaryData) && stack.size() < maxLevels &&
                   !OnStack(stack, child);
      if (!enter) {
        list.push_back({child, kCollectPlain});
        continue;
      }
      if (assocType == kAssocGenericFolder) list.push_back({child, kCollectEnter});
      Level next{child, assocType, {}};
      status = ChildrenOf(ptpBlockPtr, storageID, child, &next.children);
      if (status != 0) break;
      stack.push_back(std::move(next));
      descended = true;
      break;
    }
    if (status != 0 || descended) continue;
    if (l > 0 && stack.back().folderAssocType == kAssocGenericFolder) list.push_back({0, kCollectLeave});
    stack.pop_back();
  }
  if (status != 0) list.clear();
  return status;
}

}  // namespace camlink
