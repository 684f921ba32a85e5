/*
 * Checks how fields turn stored values into text, numbers and formatted display text. Each test
 * lists cases of sample, row and field name; the fixture opens the sample on first use, moves its
 * cursor to the row and returns the field. Expected texts depend on the locale, so the fixture
 * fixes en-US before a test and the format test switches locales as it goes. Field objects read
 * the table's current record, so a case has to be finished before the next one moves the cursor.
 */
#include "DataTestUtil.h"

#include "platform/data/Table.h"
#include "platform/format/DateTime.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTime>

#include <functional>
#include <map>
#include <memory>

namespace {

using datatest::copySample;

// Opens private copies of samples, one table per sample, named Tbl_BL.
class FieldTest : public ::testing::Test {
protected:
    void SetUp() override { useLocale(datatest::enUS()); }
    // The default locale is shared by the whole process, so it is put back for whatever test runs
    // next.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // The order matters: GetFormatSettings has to run after the default locale has changed, so
    // that formatting picks up the new one.
    static void useLocale(const QLocale& locale) {
        QLocale::setDefault(locale);
        GetFormatSettings();
    }

    // The table of the sample on record row (from 0), or nullptr without the samples.
    TTable* at(const QString& sample, int row) {
        // operator[] adds an empty pointer for a sample not seen before, so empty means "not
        // opened yet". Later calls reuse the open table, and with it any display format already
        // set on its fields.
        auto& t = tables_[sample];
        if (!t) {
            const QString path = copySample(dir_, sample);
            if (path.isEmpty()) return nullptr;
            t = std::make_unique<TTable>();
            // The name becomes the prefix of error messages, as in "Tbl_BL: Field 'Time' is not a
            // numeric field".
            t->setName(QStringLiteral("Tbl_BL"));
            t->setDatabaseName(QFileInfo(path).absolutePath() + u'/');
            t->setTableName(QFileInfo(path).fileName());
            t->setActive(true);
        }
        // Rows in the cases count from 0 and record numbers from 1, so row 2 is record 3.
        t->setRecNo(row + 1);
        return t.get();
    }

    // The table owns the returned field. A later call for the same sample moves the shared cursor
    // and so changes what an earlier pointer reads.
    TField* field(const QString& sample, int row, const QString& name) {
        TTable* t = at(sample, row);
        return t ? t->FieldByName(name) : nullptr;
    }

    // Declared before tables_, so it is destroyed after them: the tables let go of their files
    // before the folder is removed.
    QTemporaryDir dir_;
    std::map<QString, std::unique_ptr<TTable>> tables_;
};

// Expected dates go through DateToStr, so they follow the active locale instead of a fixed
// pattern.
QString day(int y, int m, int d) {
    return DateToStr(EncodeDate(y, m, d));
}
// The short format decides whether seconds appear at all, so the expected text is produced by
// QLocale and not written out.
QString shortTime(int h, int m, int s) {
    return QLocale().toString(QTime(h, m, s), QLocale::ShortFormat);
}

TEST_F(FieldTest, ValuesAsTextOfEveryKind) {
    REQUIRE_INPUT(!datatest::samplesDir().isEmpty(), datatest::kSamples);
    const struct {
        const char* sample;
        int row;
        const char* field;
        bool null;
        QString text;
    } cases[] = {
        {"db/CUSTOMER.DB", 0, "FirstName", false, QStringLiteral("Luke")},
        {"db/CUSTOMER.DB", 0, "CustNo", false, QStringLiteral("1")},
        {"db/CUSTOMER.DB", 0, "Comments", false,
         QStringLiteral("Small comment (less 100 symbols)")},
        {"db/CUSTOMER.DB", 0, "DateEntered", false, day(1996, 2, 2)},
        {"db/CUSTOMER.DB", 1, "DateEntered", false, day(1996, 2, 16)},
        {"fields/date7.db", 0, "DATE", false, day(2018, 1, 1)},
        {"fields/date35.db", 2, "DATE", false, day(2018, 1, 2)},
        {"fields/time.db", 0, "Time", false, shortTime(1, 0, 1)},
        {"fields/time.db", 1, "Time", true, QString()},
        {"fields/timestamp.db", 0, "Timestamp", true, QString()},
        {"fields/timestamp.db", 1, "Timestamp", false, day(2020, 2, 1) + u' ' + shortTime(1, 0, 1)},
        {"fields/logical.db", 0, "BOOL", false, QStringLiteral("True")},
        {"fields/logical.db", 1, "BOOL", false, QStringLiteral("False")},
        {"fields/long.db", 1, "LONG", false, QStringLiteral("2")},
        {"fields/long.db", 2, "LONG", true, QString()},
        {"fields/bcd.db", 1, "A", false, QStringLiteral("-1.23")},
        {"fields/bcd.db", 2, "B", true, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + " " + c.field + " row " + std::to_string(c.row));
        // Consecutive cases on one sample share a table, so only the cursor moves between them.
        TField* f = field(QString::fromUtf8(c.sample), c.row, QString::fromUtf8(c.field));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->IsNull(), c.null);
        // A null field must give empty text; QString() compares equal to any empty string.
        EXPECT_EQ(f->AsString(), c.text);
        // No display format has been set in this test, so both texts have to agree.
        EXPECT_EQ(f->DisplayText(), f->AsString());
    }
}

TEST_F(FieldTest, MemoTextKeepsItsLineBreaks) {
    REQUIRE_INPUT(!datatest::samplesDir().isEmpty(), datatest::kSamples);
    TField* f = field(QStringLiteral("db/CUSTOMER.DB"), 1, QStringLiteral("Comments"));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->IsBlob());
    const QString text = f->AsString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("\tThe length of the leader may be zero")));
    // The break must come through as CR LF, not reduced to a single line feed.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n\tIf you define a memo field as M40")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("described later in this document.")));
}

TEST_F(FieldTest, NumbersAsFloatWithEmptyAsZero) {
    REQUIRE_INPUT(!datatest::samplesDir().isEmpty(), datatest::kSamples);
    const struct {
        const char* sample;
        int row;
        const char* field;
        double value;
    } cases[] = {
        {"db/CUSTOMER.DB", 2, "CustNo", 3}, {"fields/long.db", 1, "LONG", 2},
        {"fields/long.db", 2, "LONG", 0},   {"fields/bcd.db", 1, "A", -1.23},
        {"fields/bcd.db", 2, "B", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + " " + c.field);
        TField* f = field(QString::fromUtf8(c.sample), c.row, QString::fromUtf8(c.field));
        EXPECT_TRUE(f->IsNumeric());
        // Rows 2 of LONG and B are null, as the text test above shows, yet they must read as 0
        // without raising.
        EXPECT_DOUBLE_EQ(f->AsFloat(), c.value);
    }
}

TEST_F(FieldTest, OtherTypesAreNeverTreatedAsNumbers) {
    REQUIRE_INPUT(!datatest::samplesDir().isEmpty(), datatest::kSamples);
    const struct {
        const char* sample;
        const char* field;
    } cases[] = {
        {"db/CUSTOMER.DB", "FirstName"},   {"db/CUSTOMER.DB", "Comments"},
        {"db/CUSTOMER.DB", "DateEntered"}, {"fields/logical.db", "BOOL"},
        {"fields/time.db", "Time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        TField* f = field(QString::fromUtf8(c.sample), 0, QString::fromUtf8(c.field));
        // Taken before the refused calls, to show afterwards that they left the displayed text
        // alone.
        const QString before = f->DisplayText();
        EXPECT_FALSE(f->IsNumeric());
        const std::string message =
            "Tbl_BL: Field '" + std::string(c.field) + "' is not a numeric field";
        try {
            f->AsFloat();
            // Reached only when nothing was thrown; without it a call that wrongly succeeds would
            // pass unnoticed.
            ADD_FAILURE() << "AsFloat did not raise";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.what(), message);
        }
        try {
            f->setDisplayFormat(QStringLiteral("###,###,##0.000"));
            ADD_FAILURE() << "setDisplayFormat did not raise";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.what(), message);
        }
        // The refusal has to come before the format is stored, so the property is still empty.
        EXPECT_EQ(f->DisplayFormat(), QString());
        EXPECT_EQ(f->DisplayText(), before);
    }
}

TEST_F(FieldTest, DisplayFormatShapesOnlyTheDisplayText) {
    REQUIRE_INPUT(!datatest::samplesDir().isEmpty(), datatest::kSamples);
    const QString quantity = QStringLiteral("###,###,##0.000");
    const struct {
        const char* sample;
        int row;
        const char* field;
        // The same pattern gives different text per locale: -1.23 becomes "-1.230" in en-US and
        // "-1,230" in pt-BR, where the comma is the decimal separator.
        const char* enUS;
        const char* ptBR;
    } cases[] = {
        {"db/CUSTOMER.DB", 0, "CustNo", "1.000", "1,000"},
        {"fields/bcd.db", 1, "A", "-1.230", "-1,230"},
        // 0.9999 rounds up at the third decimal.
        {"fields/bcd.db", 2, "C", "1.000", "1,000"},
        // An empty value shows as empty text whatever the format.
        {"fields/long.db", 2, "LONG", "", ""},
        {"fields/bcd.db", 2, "B", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + " " + c.field);
        TField* f = field(QString::fromUtf8(c.sample), c.row, QString::fromUtf8(c.field));
        const QString plain = f->AsString();
        // Set once and then read under two locales, so the text must be built with the settings in
        // force at the time of reading, not when the format was set.
        f->setDisplayFormat(quantity);
        EXPECT_EQ(f->DisplayFormat(), quantity);
        useLocale(datatest::enUS());
        EXPECT_EQ(f->DisplayText(), QString::fromUtf8(c.enUS));
        useLocale(datatest::ptBR());
        EXPECT_EQ(f->DisplayText(), QString::fromUtf8(c.ptBR));
        // The plain text was read under en-US, so that locale is restored before comparing; the
        // next case also relies on it.
        useLocale(datatest::enUS());
        EXPECT_EQ(f->AsString(), plain) << "AsString ignores the display format";
    }
}

} // namespace
