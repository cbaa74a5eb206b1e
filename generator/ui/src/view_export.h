// Printing a flowchart view and exporting it as an image or a PDF document.
#pragma once

#include <QRectF>
#include <QString>

#include "tarvo/editor/shape_lib.h"

class QPagedPaintDevice;
class QPrinter;

namespace tarvo::ui {

/// The world rectangle a printout or image of the view holds: from the
/// origin to the drawing's extent and a margin.
QRectF drawingRect(const editor::CShapeLib& lib);

/// Writes the drawing as a PNG image, one pixel per world unit. Answers false
/// when the file cannot be written.
bool exportPng(const editor::CShapeLib& lib, const QString& path);
/// Writes the drawing as a one-page PDF document titled `title`, scaled to fit an A4 page.
bool exportPdf(const editor::CShapeLib& lib, const QString& path, const QString& title);
/// Prints the drawing on one page of `printer` under `title`, scaled to fit.
bool printDrawing(const editor::CShapeLib& lib, QPrinter& printer, const QString& title);

}  // namespace tarvo::ui
