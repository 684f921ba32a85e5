// Opening a B/L file of 1,000,000 records from the manifest window: from the moment the open
// dialog is answered until the grid has painted its first rows (goal: under 50 ms). The file
// is written once, beside the benchmark, and reused.

#include "tests/support/Modal.h"
#include "tests/support/ParadoxWriter.h"

#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/SpeedButton.h"
#include "viewer/U_DM_BL.h"
#include "viewer/U_Manifesto.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

const int kRecords = 1000000;

// The grid's columns and the three quantities the opening formats; nothing else.
QString bigFile() {
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("BL1M.DB"));
    // A file already there is used as it stands, so after a change to the columns or rows below it
    // has to be deleted by hand.
    if (QFileInfo::exists(path)) return path;
    fixture::BLOptions options;
    // The drop list is built by exclusion: seven columns stay, and each row below gives its seven
    // values in the order of those columns.
    for (const fixture::Column& c : fixture::blColumns())
        if (c.name != "Di_BillofLading" && c.name != "Di_Shipper1" && c.name != "Di_Cnee1" &&
            c.name != "Di_Notify1" && c.name != "Di_Gross1" && c.name != "Di_Measu1" &&
            c.name != "Di_Gross3")
            options.drop.push_back(c.name);
    fixture::TableSpec spec;
    spec.columns = fixture::blColumns(options);
    spec.blockSizeKiB = 4;
    spec.tableName = "BL1M.DB";
    spec.rows.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        // "KVB-" and eight digits make 12 characters and a terminator; i = 0 gives KVB-00000001
        // and the last row KVB-01000000.
        char number[19];
        std::snprintf(number, sizeof number, "KVB-%08d", i + 1);
        spec.rows.push_back({std::string(number), std::string("SHIPPER ") + std::to_string(i % 977),
                             std::string("CONSIGNEE ") + std::to_string(i % 613),
                             std::string("SAME AS CONSIGNEE"), double(1000 + i % 5000),
                             double(i % 90) / 3.0, double(900 + i % 4000)});
    }
    fixture::writeTable(path.toStdString(), spec);
    return path;
}

void BM_OpenMillionRecords(benchmark::State& state) {
    const QString file = bigFile();
    // The form is built and shown once, before the loop, so its creation and first paint stay out
    // of the times.
    TF_Manifesto form;
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        std::chrono::steady_clock::time_point start;
        // The answerer has to exist before the click, which runs the modal dialog. The clock
        // starts inside it, after the file is selected, so showing the dialog is not counted.
        ModalAnswerer answerer({[&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            dialog->selectFile(file);
            start = std::chrono::steady_clock::now();
            // QFileDialog makes accept() protected; the call through QDialog, where it is public,
            // still reaches the override.
            static_cast<QDialog*>(dialog)->accept();
        }});
        form.SB_Open->click();
        // repaint() paints before it returns, whereas update() would only queue the paint and the
        // clock would stop too early.
        form.DBGrid1->viewport()->repaint();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (form.DBGrid1->model()->rowCount() != kRecords) {
            state.SkipWithError("the file did not open");
            return;
        }
        state.SetIterationTime(seconds);
        // Closing the table is untimed and makes the next iteration open it afresh.
        DM_BL->Tbl_BL->setActive(false);
    }
}

} // namespace

BENCHMARK(BM_OpenMillionRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Application().Initialize();
    Application().setTitle(QStringLiteral("KORVANE"));
    // The data module is created before the benchmarks run, since they use DM_BL; app owns it.
    DM_BL = new TDM_BL(&app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
