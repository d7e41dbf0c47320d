// The wizard's settings record: every choice made on the pages.
//
// Its field names are also its keys in the settings group "DataWizard". The
// stream form heads every stash file; its field order is not the order of
// declaration (D3CoordDirIndex and bIsRecover come before Oref_X), and a
// reader must follow the stream order or misread every later field. Callers
// set the stream to little-endian byte order and QDataStream::Qt_4_8.
#pragma once

#include <QDataStream>
#include <QString>

struct DataWizardSettings {
    qint32 D1Type = 0;          // kind of data, 0 MT/AMT .. 6 marine MT
    qint32 D2Type = 0;          // data source: 0 new data, 1 restore from a file
    QString D2FileName;         // the file chosen for restoring
    qint32 D3DataType = 0;      // EDI input: 0 EDI files, 1 PLT files
    qint32 D3DtType = 0;        // data-type code of the import
    qint32 D3RotateIndex = 1;   // impedance to magnetic north (1) or line (0); azimuth given (1)
    double D3Angle = 0.0;       // line azimuth in degrees
    double Oref_X = 0.0;        // stored and streamed, never changed by a page
    double Oref_Y = 0.0;
    qint32 D3CoordDirIndex = 1; // EDI receivers rotated to magnetic north (1) or kept (0)
    bool bIsRecover = false;    // false while an accepted recovery waits for its data page
    double latref = 40.0;       // reference latitude in degrees
    double lonref = 120.0;      // reference longitude in degrees
};

QDataStream &operator<<(QDataStream &out, const DataWizardSettings &s);
QDataStream &operator>>(QDataStream &in, DataWizardSettings &s);
