// Writes the sample B/L file (a Paradox table with its memo file) that examples/ ships:
//   make-bl-sample examples/MANIFESTO.DB

#include "tests/support/ParadoxWriter.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

using fixture::BLRecord;

namespace {

// Up to five lines of one party's name and address. The entries are bare pointers to string
// literals, so a Party owns nothing and is passed by value; a list with fewer than five strings
// leaves the rest null, which bl() treats like empty text.
struct Party {
    const char* lines[5];
};

// A B/L from its parts; empty strings stay empty fields.
BLRecord bl(const char* number, Party shipper, Party cnee, Party notify, const char* shipperRef,
            const char* booking, const char* vessel, const char* loading, const char* discharge,
            const char* destination, const char* freight, const char* marks, const char* goods,
            double gross, const char* grossUnit, double measure, const char* measureUnit,
            double net, const char* netUnit, const char* written) {
    BLRecord r;
    // Null is tested before the first character is read, so both null and "" leave the column out
    // of the record altogether instead of storing empty text. The lambda writes into r by
    // reference and is used only while bl() runs.
    auto text = [&r](const std::string& column, const char* value) {
        if (value && *value) r[column] = std::string(value);
    };
    text("Di_BillofLading", number);
    // Columns are numbered from 1 and the array from 0: i = 0 fills Di_Shipper1, i = 4 fills
    // Di_Shipper5, and likewise for consignee and notify. For kSameAsConsignee only Di_Notify1 is
    // written, as its other four lines are empty.
    for (int i = 0; i < 5; ++i) {
        text("Di_Shipper" + std::to_string(i + 1), shipper.lines[i]);
        text("Di_Cnee" + std::to_string(i + 1), cnee.lines[i]);
        text("Di_Notify" + std::to_string(i + 1), notify.lines[i]);
    }
    text("Di_ShipperRef", shipperRef);
    text("Di_AgentRef", booking);
    text("Di_LocalVessel", vessel);
    text("Di_LocalLoading", loading);
    text("Di_PortDischarg", discharge);
    text("Di_FinalDestination", destination);
    text("Di_FreightPayable", freight);
    // Memo lines end with carriage return and line feed, as B/L files carry them.
    auto memo = [&r](const std::string& column, const char* value) {
        // Each bare line feed becomes two characters and everything else is copied byte by byte,
        // so multi-byte characters pass unchanged. "ML\nPORTO", 8 characters, becomes 9. Text
        // passed in must not already end its lines with a carriage return, or the record would
        // hold two in a row.
        std::string lines;
        for (const char* c = value; c && *c; ++c)
            lines += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
        // As with text(), no content means no key: KVB2405-0008 has no marks and gets only
        // Di_Marks2.
        if (!lines.empty()) r[column] = lines;
    };
    memo("Di_Marks1", marks);
    memo("Di_Marks2", goods);
    // Zero stands for an absent number, so a true zero cannot be written through bl(). Each figure
    // is tested apart from its unit and from the other figures: KVB2405-0011 gets 440000 and KGS
    // for gross but no measure or net columns.
    if (gross != 0) r["Di_Gross1"] = gross;
    text("Di_Gross2", grossUnit);
    if (measure != 0) r["Di_Measu1"] = measure;
    text("Di_Measu2", measureUnit);
    // Net weight shares the Di_Gross columns: 1 and 2 hold gross and its unit, 3 and 4 net and its
    // unit. KVB2405-0001 gets 19200 in Di_Gross1 and 19000 in Di_Gross3.
    if (net != 0) r["Di_Gross3"] = net;
    text("Di_Gross4", netUnit);
    // The date stays text, day first, as in 14/05/2024; nothing here parses or checks it.
    text("Di_DataRef", written);
    return r;
}

// Shared by the records whose notify party is the consignee. bl() takes a copy and only reads its
// lines.
const Party kSameAsConsignee = {{"SAME AS CONSIGNEE", "", "", "", ""}};

// Builds the twelve sample records afresh on each call, in number order. Between them they cover
// full and sparse cases: KVB2405-0003 uses all five notify lines, KVB2405-0008 has no booking,
// vessel, marks or figures, and KVB2405-0011 has no consignee, notify party, discharge port,
// destination or freight place.
std::vector<BLRecord> records() {
    // The arguments are positional: after the three parties come shipper reference, booking,
    // vessel, loading, discharge, destination, freight, marks and goods, then three pairs of
    // number and unit, and the date. An empty string must keep its place, since most neighbours
    // have the same type and the compiler accepts two of them swapped.
    return {
        bl("KVB2405-0001",
           {{"CAFÉ SERRA ALTA EXPORTAÇÃO LTDA", "RUA DO COMÉRCIO, 1450 - 3º ANDAR",
             "SANTOS - SP - BRASIL", "CNPJ 12.345.678/0001-90", ""}},
           {{"HANSEATIC COFFEE IMPORTERS GMBH", "SPEICHERSTADT 12", "20457 HAMBURG", "GERMANY",
             ""}},
           kSameAsConsignee, "SA-0417/24", "BKG7781204", "MV ATLÂNTICO STAR V.412N", "SANTOS",
           "HAMBURG", "", "SANTOS", "HCI/HAM\n1-320\nMADE IN BRAZIL",
           "320 BAGS OF 60 KG GREEN COFFEE BEANS\nARABICA NY 2/3 SCREEN 17/18\nFREIGHT PREPAID",
           19200, "KGS", 28.5, "CBM", 19000, "KGS", "14/05/2024"),
        bl("KVB2405-0002",
           {{"METALÚRGICA JOÃO PESSOA S.A.", "AV. DOS ESTADOS, 8800", "SÃO BERNARDO DO CAMPO - SP",
             "BRASIL", ""}},
           {{"ANDES HERRAMIENTAS S.A.", "AV. LIBERTADOR 4521", "SANTIAGO", "CHILE", ""}},
           {{"TRANSPORTES CORDILLERA LTDA", "CALLE PUERTO 77", "VALPARAISO - CHILE", "", ""}},
           "MJP-2024-118", "BKG7781377", "MV PACIFIC BRIDGE V.22S", "SANTOS", "SAN ANTONIO",
           "SANTIAGO", "DESTINATION", "ANDES\nSANTIAGO\nC/1-45",
           "45 WOODEN CASES CONTAINING\nHAND TOOLS AND SPARE PARTS\nNCM 8205.59", 12450.75, "KGS",
           41.2, "CBM", 11980, "KGS", "15/05/2024"),
        bl("KVB2405-0003",
           {{"COOPERATIVA AGRÍCOLA VALE DO IGUAÇU", "RODOVIA BR-277, KM 590",
             "CASCAVEL - PR - BRASIL", "", ""}},
           {{"TO ORDER", "", "", "", ""}},
           {{"NORDIC GRAIN TRADING AB", "HAMNGATAN 3", "211 22 MALMÖ", "SWEDEN",
             "TEL +46 40 555 0190"}},
           "CAVI-0093", "BKG7781402", "MV BALTIC CROWN V.108E", "PARANAGUA", "GOTHENBURG", "MALMÖ",
           "PARANAGUA", "NGT\nLOT 93\n1-1000", "1000 BAGS OF 50 KG SOYBEAN MEAL\nHIPRO 48% PROTEIN",
           50000, "KGS", 72.4, "CBM", 49800, "KGS", "16/05/2024"),
        bl("KVB2405-0004",
           {{"TÊXTIL NOSSA SENHORA DA CONCEIÇÃO", "RUA XV DE NOVEMBRO, 233", "BLUMENAU - SC",
             "BRASIL", ""}},
           {{"MODA LUSITANA, LDA.", "RUA DE SANTA CATARINA, 118", "4000-447 PORTO", "PORTUGAL",
             ""}},
           kSameAsConsignee, "TNSC/55", "", "MV SERRA DA ESTRELA V.77N", "ITAJAI", "LEIXOES", "",
           "ITAJAI", "ML\nPORTO\nNO. 1-180",
           "180 CARTONS OF COTTON KNITWEAR\nT-SHIRTS AND POLO SHIRTS", 2160.4, "KGS", 19.8, "CBM",
           1980.25, "KGS", "17/05/2024"),
        bl("KVB2405-0005",
           {{"FRIGORÍFICO PAMPA GAÚCHO LTDA", "ESTRADA DO FRIGORÍFICO, S/N", "BAGÉ - RS - BRASIL",
             "", ""}},
           {{"AL-NOOR FOODSTUFF TRADING LLC", "PO BOX 18230", "DUBAI", "UNITED ARAB EMIRATES", ""}},
           {{"AL-NOOR FOODSTUFF TRADING LLC", "ATTN. MR. K. HADDAD", "", "", ""}}, "FPG-E-0412",
           "BKG7781555", "MV GULF HARMONY V.031W", "RIO GRANDE", "JEBEL ALI", "DUBAI", "RIO GRANDE",
           "AL-NOOR\nHALAL\n1-2400",
           "2400 CARTONS FROZEN BONELESS BEEF\nTEMPERATURE -18 C\nHALAL CERTIFICATE NO. 4471/24",
           26400, "KGS", 58, "CBM", 24000, "KGS", "20/05/2024"),
        bl("KVB2405-0006",
           {{"VINÍCOLA SERRA GAÚCHA S.A.", "LINHA LEOPOLDINA, 500", "BENTO GONÇALVES - RS", "",
             ""}},
           {{"THE CELLAR DOOR IMPORTS LTD", "14 WAPPING LANE", "LONDON E1W 2RG", "UNITED KINGDOM",
             ""}},
           kSameAsConsignee, "VSG 2024/07", "BKG7781603", "MV THAMES VOYAGER V.15N", "RIO GRANDE",
           "FELIXSTOWE", "LONDON", "LONDON", "TCD\nLONDON",
           "850 CASES OF 6 BOTTLES RED WINE\nMERLOT AND CABERNET 750 ML", 8925, "KGS", 11.3, "CBM",
           7650, "KGS", "21/05/2024"),
        bl("KVB2405-0007",
           {{"MÁRMORES E GRANITOS ESPÍRITO SANTO", "ROD. ES-482, KM 14", "CACHOEIRO DE ITAPEMIRIM",
             "ESPÍRITO SANTO - BRASIL", ""}},
           {{"STONEWORKS DISTRIBUTION INC.", "2200 HARBOR BLVD", "HOUSTON TX 77029", "USA", ""}},
           {{"GULF CUSTOMS BROKERS LLC", "910 NAVIGATION ST", "HOUSTON TX 77011", "", ""}},
           "MGES-0230", "BKG7781688", "MV LONE STAR TRADER V.208N", "VITORIA", "HOUSTON", "",
           "VITORIA", "SDI\nHOUSTON\nBLOCKS 1-14",
           "14 POLISHED GRANITE SLABS BUNDLES\nAMARELO ORNAMENTAL 2 CM", 74300, "KGS", 30.6, "CBM",
           73100, "KGS", "22/05/2024"),
        bl("KVB2405-0008",
           {{"INDÚSTRIA DE CALÇADOS FRANCA LTDA", "AV. PRESIDENTE VARGAS, 3100", "FRANCA - SP", "",
             ""}},
           {{"ZAPATERÍAS DEL PLATA S.R.L.", "AV. CORRIENTES 2044", "C1045 BUENOS AIRES",
             "ARGENTINA", ""}},
           kSameAsConsignee, "ICF-0077", "", "", "SANTOS", "BUENOS AIRES", "", "SANTOS", "",
           "420 CARTONS LEATHER SHOES", 0, "", 0, "", 0, "", "23/05/2024"),
        bl("KVB2405-0009",
           {{"SUCOS TROPICAIS DO NORDESTE S.A.", "DISTRITO INDUSTRIAL, QUADRA 7",
             "PETROLINA - PE - BRASIL", "", ""}},
           {{"JUICE PARTNERS B.V.", "WAALHAVEN O.Z. 81", "3087 BM ROTTERDAM", "THE NETHERLANDS",
             ""}},
           {{"JUICE PARTNERS B.V.", "LOGISTICS DEPARTMENT", "TEL +31 10 555 0133", "", ""}},
           "STN/EXP/301", "BKG7781730", "MV ORANJE PROMISE V.64N", "SUAPE", "ROTTERDAM", "",
           "ROTTERDAM", "JP ROTTERDAM\nDRUMS 1-80\nKEEP FROZEN",
           "80 DRUMS FROZEN CONCENTRATED\nMANGO PULP 28 BRIX\nTEMPERATURE -18 C", 21600, "KGS", 24,
           "CBM", 20000, "KGS", "24/05/2024"),
        bl("KVB2405-0010",
           {{"PAPEL E CELULOSE ARAGUAIA LTDA", "FAZENDA SANTA LUZIA, S/N", "TRÊS LAGOAS - MS",
             "BRASIL", ""}},
           {{"SHANGHAI PAPER HOLDINGS CO., LTD", "NO. 1888 PUDONG AVENUE", "SHANGHAI 200120",
             "P.R. CHINA", ""}},
           kSameAsConsignee, "PCA-CN-0045", "BKG7781801", "MV EASTERN PROSPERITY V.0912E", "SANTOS",
           "SHANGHAI", "", "SANTOS", "SPH\nSHANGHAI\nUNITS 1-250",
           "250 UNITS BLEACHED EUCALYPTUS KRAFT PULP\nAIR DRY 90%", 500000, "KGS", 920.75, "CBM",
           495000, "KGS", "27/05/2024"),
        bl("KVB2405-0011",
           {{"ÓLEOS VEGETAIS CERRADO LTDA", "AV. GOIÁS, 55", "RIO VERDE - GO", "", ""}},
           {{"", "", "", "", ""}}, {{"", "", "", "", ""}}, "OVC-0012", "",
           "MV ATLÂNTICO STAR V.413S", "SANTOS", "", "", "", "OVC\n1-20",
           "20 FLEXITANKS CRUDE SOYBEAN OIL", 440000, "KGS", 0, "", 0, "", "28/05/2024"),
        bl("KVB2405-0012",
           {{"MÁQUINAS AGRÍCOLAS PARANÁ S.A.", "RUA DAS INDÚSTRIAS, 900", "PONTA GROSSA - PR",
             "BRASIL", ""}},
           {{"AGROSERVICIOS GUARANÍ S.A.", "RUTA 2 KM 18", "CAPIATÁ", "PARAGUAY", ""}},
           {{"DESPACHOS DEL ESTE S.A.", "AV. MCAL. LÓPEZ 1500", "ASUNCIÓN - PARAGUAY", "", ""}},
           "MAP-PY-2024-3", "BKG7781899", "MV RIO PARANÁ V.07", "PARANAGUA", "ASUNCION", "CAPIATÁ",
           "ASUNCION", "AGS\nCAPIATA\nMACHINE 1-3",
           "3 UNITS AGRICULTURAL SEEDERS\nDISMANTLED FOR SHIPMENT\nWITH SPARE PARTS KIT", 18750.5,
           "KGS", 96.3, "CBM", 18100, "KGS", "29/05/2024"),
    };
}

} // namespace

// Takes the output path as its only argument and returns 0 on success, 1 when building or writing
// the table fails and 2 for a wrong call, so a calling script can tell these apart.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.DB\n", argv[0]);
        return 2;
    }
    // records() is evaluated inside the try too, so a failure while building the data is reported
    // like one from the writer.
    try {
        fixture::BLOptions options;
        // Windows-1252 has a single byte for each accented letter in the records, such as É, Ã and
        // Ö. A new record with a letter outside that page, Polish Ł for instance, would not fit
        // it.
        options.codePage = 1252;
        fixture::makeBLTable(argv[1], records(), options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
