#pragma once

class QTranslator;

// Loads Qt's own Ukrainian texts (dialog buttons) into the given translator and installs it.
void InstallUkrainianQtTexts(QTranslator& translator);
