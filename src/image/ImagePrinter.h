#pragma once

class QImage;
class QPrinter;

// Prints the picture scaled to the page width, once per copy the printer was given.
void printImage(QPrinter& printer, const QImage& image);
