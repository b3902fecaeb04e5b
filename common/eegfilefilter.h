#pragma once

#include "BdfReader.h"
#include "BdfWriter.h"
#include "EdfReader.h"
#include "EdfWriter.h"

#include <functional>

// Makes a processed copy of an EDF or BDF recording beside it: the caller's function receives the
// per-signal values and returns the signals whose samples are replaced; everything else is copied.
class EegFileFilter
{
public:
    // Takes the values of every signal and two numbers of the caller's own meaning; returns the
    // replaced signals in signal order (a shorter list leaves the remaining signals untouched).
    using FilterFunction = std::function<QList<QList<double> >(QList<QList<double> >, int, int)>;

    bool fileFiltering(const QString &path, int a, int b, FilterFunction function);
    bool writeFilteredBdfValues(const QList<QList<double> > &filtered);
    bool writeFilteredEdfValues(const QList<QList<double> > &filtered);

    // The input's name with "_filtered" before the extension; empty when the file name holds no ".".
    static QString filteredPath(const QString &path);

private:
    template <class Reader, class Writer>
    bool filterWith(Reader &reader, Writer &writer, const QString &path, int a, int b, FilterFunction &function,
                    bool (EegFileFilter::*write)(const QList<QList<double> > &));

    BdfReader bdfReader;
    BdfWriter bdfWriter;
    EdfReader edfReader;
    EdfWriter edfWriter;
};
