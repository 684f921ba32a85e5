// pxfixtures DIR: writes a few fixture tables (B/L tables keyed and not, both code pages, memos
// of every layout) into DIR, as seeds for the fuzz run and for trying the tools by hand.

#include "tests/support/ParadoxWriter.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pxfixtures DIR\n";
        return 1;
    }
    const std::string dir = argv[1];
    try {
        std::vector<fixture::BLRecord> recs;
        for (int i = 0; i < 7; ++i) recs.push_back(fixture::sampleBL(i));
        recs[2]["Di_Marks2"] = std::string(4500, 'x');
        fixture::BLOptions plain;
        plain.recordsPerBlock = 2;
        fixture::makeBLTable(dir + "/bl1252.db", recs, plain);
        fixture::BLOptions keyed = plain;
        keyed.keyed = true;
        keyed.codePage = 850;
        keyed.retype = {{"Di_DataRef", paradox::FieldType::Date}};
        fixture::makeBLTable(dir + "/bl850k.db", recs, keyed);

        fixture::TableSpec s;
        s.columns = {
            {"S", paradox::FieldType::Short, 2},      {"T", paradox::FieldType::Time, 4},
            {"TS", paradox::FieldType::Timestamp, 8}, {"L", paradox::FieldType::Logical, 1},
            {"G", paradox::FieldType::Graphic, 12},   {"Y", paradox::FieldType::Bytes, 3}};
        s.rows = {{int64_t{1}, paradox::Time{1000}, paradox::Timestamp{6.3e13}, true,
                   paradox::Bytes{std::vector<uint8_t>(300, 1)}, paradox::Bytes{{1, 2, 3}}},
                  {int64_t{-1}, paradox::Value{}, paradox::Value{}, false, paradox::Value{},
                   paradox::Value{}}};
        s.reverseBlocks = true;
        s.staleFreeBlock = true;
        s.recordsPerBlock = 1;
        fixture::writeTable(dir + "/types.db", s);
    } catch (const std::exception& e) {
        std::cerr << "pxfixtures: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
