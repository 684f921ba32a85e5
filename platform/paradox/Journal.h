#pragma once
// The rollback journal that makes a deletion all or nothing. Before a deletion writes anything,
// the bytes it is about to overwrite in the table and its primary index go into a journal beside
// the table, which is synced with its folder; then the table and the index are written and
// synced, and the journal is removed. An exclusive open that finds a complete journal puts those
// bytes back, so a deletion cut short at any point leaves the table as it was before it or as it
// is after it.
//
// The journal of "BL.DB" is "BL.DB-journal": the table's whole file name and a suffix. Paradox's
// companion files (.MB, .PX, .Xnn, .Ynn, .VAL, .TV, .FAM) are the table's stem with a short
// extension, so none can have that name. Only the holder of the table's exclusive lock writes,
// undoes or removes a journal, so the journal needs no lock of its own.

#include "platform/paradox/File.h"

#include <cstdint>
#include <string>
#include <vector>

namespace paradox {

// The file a journaled region belongs to.
enum class JournalTarget : uint8_t { Table = 0, Index = 1 };

// The journal's path for the table at tablePath.
std::string journalPathFor(const std::string& tablePath);

// One deletion's journal, from its writing to its removal.
class Journal {
public:
    explicit Journal(std::string tablePath);

    // Keeps the bytes that `patches` are about to overwrite in `file`. Throws Error when a patch
    // reaches past the end of the file (a deletion never grows a file).
    void keep(JournalTarget target, const File& file, const std::vector<Patch>& patches);
    // Writes the journal and syncs it and its folder: from then on an interruption is undone at
    // the next exclusive open. Throws Error, leaving no journal where it can, when it cannot.
    void write();
    // The deletion is written and synced: removes the journal. Throws Error when it cannot.
    void remove();
    // After a failed deletion: puts the kept bytes back, syncs the files and removes the journal.
    // False when that failed too; the journal then stays for the next exclusive open.
    bool undo(File& table, File* index) noexcept;

private:
    struct Region {
        JournalTarget target;
        uint64_t offset;
        std::vector<uint8_t> bytes;
    };
    std::string path_;
    std::vector<Region> regions_;
};

// Run by an open once the table's lock is held and before anything is read: an exclusive open
// undoes and removes the journal of an interrupted deletion, and removes a torn one (nothing was
// written while it was incomplete). Throws Error naming the journal, changing nothing, when the
// journal cannot be undone (kind ReadOnly: the table, its index or the folder may not be written)
// or the open is not exclusive (kind InUse).
void recoverInterruptedDeletion(File& table, bool exclusive);

} // namespace paradox
