/* A foreign caller of libnvplot.so: loads the library with dlopen, looks each export up with dlsym
 * and calls it as a C program would, every argument by reference.
 *
 *   nvplot_export_harness <library file>  < script
 *
 * The script holds one call a line: the export's name and its numbers. A text argument is one word:
 * "-" for none, "*<n>" for n letters "A", else the word with "\xHH" standing for the byte HH. Each
 * call prints "<name> <result>" and the values the export writes back. "fill <job> <bytes>" sends
 * pen selections until the spool sink's job file ($NORVANE_SPOOL_SINK/job-<job>.bin) holds exactly
 * that many bytes. "wait <path>" waits until that file exists (10 s at most), so a test can change
 * the device between two calls; "timed <call>" runs the call and adds "ms=<n>", the time it took;
 * "loaded <file name>" prints "loaded <file name> 1" when a library of that file name is mapped
 * into the process, else 0. "GetClipboardUNIText <size>" prints the result, the size written back and
 * the buffer's 16-bit units in hexadecimal, one beyond the size given (0xEEEE where untouched). */

#define _POSIX_C_SOURCE 200809L

#include "plotlib/exports/Exports.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>

enum { MaxWords = 16, MaxLine = 512, MaxText = 4096 };

static void* library;

typedef void (*AnyFunction)(void);

/* The export's address as a function pointer (POSIX guarantees the two have one representation). */
static AnyFunction Export(const char* name) {
    void* address = dlsym(library, name);
    if (address == NULL) {
        fprintf(stderr, "no export %s\n", name);
        exit(2);
    }
    AnyFunction function;
    memcpy(&function, &address, sizeof function);
    return function;
}

#define CALL(name) ((__typeof__(&name))Export(#name))

static char texts[2][MaxText];

/* The text a word stands for, or NULL for "-". */
static const char* Text(int slot, const char* word) {
    if (strcmp(word, "-") == 0) {
        return NULL;
    }
    if (word[0] == '*') {
        long count = strtol(word + 1, NULL, 10);
        if (count < 0 || count >= MaxText) {
            exit(2);
        }
        memset(texts[slot], 'A', (size_t)count);
        texts[slot][count] = '\0';
        return texts[slot];
    }
    /* "\xHH" stands for the byte HH. */
    size_t length = 0;
    for (const char* c = word; *c != '\0' && length + 1 < MaxText; ++c) {
        if (c[0] == '\\' && c[1] == 'x' && c[2] != '\0' && c[3] != '\0') {
            char hex[3] = {c[2], c[3], '\0'};
            texts[slot][length++] = (char)strtol(hex, NULL, 16);
            c += 3;
        } else {
            texts[slot][length++] = *c;
        }
    }
    texts[slot][length] = '\0';
    return texts[slot];
}

static long JobSize(int job) {
    const char* folder = getenv("NORVANE_SPOOL_SINK");
    char path[1024];
    struct stat info;
    snprintf(path, sizeof path, "%s/job-%d.bin", folder != NULL ? folder : ".", job);
    return stat(path, &info) == 0 ? (long)info.st_size : -1;
}

/* Pen selections of 7 bytes (";\nSP10;", ";\nSP11;") and 6 bytes (";\nSP1;", ";\nSP2;"), never the
 * same pen twice in a row, until the job holds the bytes; needs at least 35 bytes to go. */
static int Fill(int job, long target) {
    long missing = target - JobSize(job);
    if (missing < 35) {
        return -1;
    }
    long sevens = missing % 6;
    long sixes = (missing - 7 * sevens) / 6;
    for (long i = 0; i < sevens; ++i) {
        int32_t pen = 10 + (int32_t)(i % 2);
        CALL(Plotter_Stift_waehlen)(&pen);
    }
    for (long i = 0; i < sixes; ++i) {
        int32_t pen = 1 + (int32_t)(i % 2);
        CALL(Plotter_Stift_waehlen)(&pen);
    }
    return JobSize(job) == target ? 0 : -1;
}

static int32_t number[MaxWords];

static void Run(char** word, int count) {
    const char* name = word[0];
    for (int i = 1; i < count && i < MaxWords; ++i) {
        number[i - 1] = (int32_t)strtol(word[i], NULL, 10);
    }
    int32_t* n = number;
    int32_t result;
    if (strcmp(name, "fill") == 0) {
        result = Fill(n[0], n[1]);
    } else if (strcmp(name, "Plotter_initialisieren") == 0) {
        result = CALL(Plotter_initialisieren)(&n[0], &n[1], &n[2]);
        printf("%s %d %d %d %d\n", name, result, n[0], n[1], n[2]);
        return;
    } else if (strcmp(name, "GetNvplotVersion") == 0) {
        char version[100] = {0};
        result = CALL(GetNvplotVersion)(version);
        printf("%s %d %s\n", name, result, version);
        return;
    } else if (strcmp(name, "GetPlotterFirmwareVersion") == 0 || strcmp(name, "GetToolinfo") == 0 ||
               strcmp(name, "GetPlotterFixtures") == 0) {
        char answer[100] = "untouched";
        if (strcmp(name, "GetPlotterFirmwareVersion") == 0) {
            result = CALL(GetPlotterFirmwareVersion)(answer);
        } else if (strcmp(name, "GetPlotterFixtures") == 0) {
            result = CALL(GetPlotterFixtures)(answer);
        } else {
            result = CALL(GetToolinfo)(answer);
        }
        printf("%s %d %s\n", name, result, answer);
        return;
    } else if (strcmp(name, "Convert_to_PlotterCharSet") == 0) {
        /* name bytes font codepage, the bytes as hexadecimal digits */
        uint8_t bytes[MaxLine / 2];
        int32_t length = 0;
        for (const char* c = word[1]; c[0] != '\0' && c[1] != '\0'; c += 2) {
            char hex[3] = {c[0], c[1], '\0'};
            bytes[length++] = (uint8_t)strtol(hex, NULL, 16);
        }
        const char* font = Text(0, word[2]);
        uint32_t codePage = (uint32_t)strtoul(word[3], NULL, 10);
        char output[MaxLine] = {0};
        uint32_t outputLength = 0;
        result = CALL(Convert_to_PlotterCharSet)(bytes, &length, &font, &codePage, output, &outputLength);
        printf("%s %d %u", name, result, outputLength);
        for (uint32_t i = 0; i <= outputLength && i < sizeof output; ++i) {
            printf(" %02x", (unsigned char)output[i]);
        }
        printf("\n");
        return;
    } else if (strcmp(name, "GetClipboardUNIText") == 0) {
        /* name size: the buffer's units after the call, one beyond the size given, 0xEEEE untouched */
        static uint16_t units[MaxText];
        uint32_t size = (uint32_t)strtoul(word[1], NULL, 10);
        const uint32_t shown = size / 2 + 1 < MaxText ? size / 2 + 1 : MaxText;
        for (uint32_t i = 0; i < MaxText; ++i) {
            units[i] = 0xEEEE;
        }
        result = CALL(GetClipboardUNIText)(units, &size);
        printf("%s %d %u", name, result, size);
        for (uint32_t i = 0; i < shown; ++i) {
            printf(" %04x", units[i]);
        }
        printf("\n");
        return;
    } else if (strcmp(name, "Linie_plotten") == 0) {
        result = CALL(Linie_plotten)(&n[0], &n[1], &n[2], &n[3]);
    } else if (strcmp(name, "Plotter_positionieren") == 0) {
        result = CALL(Plotter_positionieren)(&n[0], &n[1]);
    } else if (strcmp(name, "Plotter_Strecke_ausgeben") == 0) {
        result = CALL(Plotter_Strecke_ausgeben)(&n[0], &n[1]);
    } else if (strcmp(name, "Streckenabschnitt_plotten") == 0) {
        result = CALL(Streckenabschnitt_plotten)(&n[0], &n[1], &n[2]);
    } else if (strcmp(name, "Rahmen_plotten") == 0) {
        result = CALL(Rahmen_plotten)(&n[0], &n[1], &n[2], &n[3], &n[4]);
    } else if (strcmp(name, "Rechteck_plotten") == 0) {
        result = CALL(Rechteck_plotten)(&n[0], &n[1], &n[2], &n[3]);
    } else if (strcmp(name, "Ellipse_plotten") == 0 || strcmp(name, "Ellipsenbogen_plotten") == 0 ||
               strcmp(name, "Ellipsenbogen_fortsetzen") == 0) {
        if (strcmp(name, "Ellipse_plotten") == 0) {
            result = CALL(Ellipse_plotten)(&n[0], &n[1], &n[2], &n[3]);
        } else if (strcmp(name, "Ellipsenbogen_plotten") == 0) {
            result = CALL(Ellipsenbogen_plotten)(&n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7],
                                                 &n[8], &n[9]);
        } else {
            result = CALL(Ellipsenbogen_fortsetzen)(&n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7]);
        }
        printf("%s %d %d %d %d %d\n", name, result, n[0], n[1], n[2], n[3]);
        return;
    } else if (strcmp(name, "Plotter_HPGL_Datei_ausgeben") == 0) {
        const char* path = Text(0, word[1]);
        number[0] = (int32_t)strtol(word[2], NULL, 10);
        number[1] = (int32_t)strtol(word[3], NULL, 10);
        number[2] = (int32_t)strtol(word[4], NULL, 10);
        number[3] = (int32_t)strtol(word[5], NULL, 10);
        result = CALL(Plotter_HPGL_Datei_ausgeben)(&path, &n[0], &n[1], &n[2], &n[3]);
    } else if (strcmp(name, "PlotHpglFileStep") == 0) {
        /* name path scale x y angle: every step until the file's end, then the steps taken */
        const char* path = Text(0, word[1]);
        number[0] = (int32_t)strtol(word[2], NULL, 10);
        number[1] = (int32_t)strtol(word[3], NULL, 10);
        number[2] = (int32_t)strtol(word[4], NULL, 10);
        number[3] = (int32_t)strtol(word[5], NULL, 10);
        int32_t step = 0;
        do {
            result = CALL(PlotHpglFileStep)(&path, &n[0], &n[1], &n[2], &n[3], &step);
            ++step;
        } while (result == 1);
        printf("%s %d %d\n", name, result, step);
        return;
    } else if (strcmp(name, "UploadFirmware") == 0) {
        const char* path = Text(0, word[1]);
        number[0] = 0;
        number[1] = 0;
        result = CALL(UploadFirmware)(&path, &n[0], &n[1]);
    } else if (strcmp(name, "Plotter_Text_ausgeben") == 0 ||
               strcmp(name, "Plotter_Text_ausgeben_invers") == 0 || strcmp(name, "Plotter_Textlaenge") == 0 ||
               strcmp(name, "Plotter_Zeichenlaenge") == 0) {
        /* name text font height width [x y angle] */
        const char* text = Text(0, word[1]);
        const char* font = Text(1, word[2]);
        for (int i = 3; i < count; ++i) {
            number[i - 3] = (int32_t)strtol(word[i], NULL, 10);
        }
        if (strcmp(name, "Plotter_Text_ausgeben") == 0) {
            result = CALL(Plotter_Text_ausgeben)(&text, &font, &n[0], &n[1], &n[2], &n[3], &n[4]);
        } else if (strcmp(name, "Plotter_Text_ausgeben_invers") == 0) {
            result = CALL(Plotter_Text_ausgeben_invers)(&text, &font, &n[0], &n[1], &n[2], &n[3], &n[4]);
        } else if (strcmp(name, "Plotter_Textlaenge") == 0) {
            result = CALL(Plotter_Textlaenge)(&text, &font, &n[0], &n[1]);
        } else {
            result = CALL(Plotter_Zeichenlaenge)(&text, &font, &n[0], &n[1]);
        }
    } else if (strcmp(name, "SetUnderline") == 0) {
        uint8_t on = (uint8_t)n[0];
        result = CALL(SetUnderline)(&on);
    } else if (strcmp(name, "Plotter_Geschwindigkeit") == 0) {
        result = CALL(Plotter_Geschwindigkeit)(&n[0]);
    } else if (strcmp(name, "Plotter_Stift_waehlen") == 0) {
        result = CALL(Plotter_Stift_waehlen)(&n[0]);
    } else if (strcmp(name, "SetRotationSpeed") == 0) {
        result = CALL(SetRotationSpeed)(&n[0]);
    } else if (strcmp(name, "SetImmersionSpeed") == 0) {
        result = CALL(SetImmersionSpeed)(&n[0]);
    } else if (strcmp(name, "PreparePenOption") == 0) {
        result = CALL(PreparePenOption)(&n[0]);
        printf("%s %d %d\n", name, result, n[0]);
        return;
    } else if (strcmp(name, "Ausgabemodus") == 0) {
        result = CALL(Ausgabemodus)(&n[0]);
    } else if (strcmp(name, "PenUp") == 0) {
        result = CALL(PenUp)();
    } else if (strcmp(name, "PenDown") == 0) {
        result = CALL(PenDown)();
    } else if (strcmp(name, "NewPage") == 0) {
        result = CALL(NewPage)();
    } else if (strcmp(name, "PausePlot") == 0) {
        result = CALL(PausePlot)();
    } else if (strcmp(name, "ResumePlot") == 0) {
        result = CALL(ResumePlot)();
    } else if (strcmp(name, "Plot_Job_beenden") == 0) {
        result = CALL(Plot_Job_beenden)();
    } else if (strcmp(name, "Plotterliste_aktualisieren") == 0) {
        result = CALL(Plotterliste_aktualisieren)();
    } else if (strcmp(name, "Plot_abbrechen") == 0) {
        result = CALL(Plot_abbrechen)();
    } else {
        fprintf(stderr, "unknown call %s\n", name);
        exit(2);
    }
    printf("%s %d\n", name, result);
}

static long Milliseconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

static void WaitForFile(const char* path) {
    struct stat info;
    const struct timespec pause = {0, 10000000};
    for (long waited = 0; stat(path, &info) != 0 && waited < 10000; waited += 10) {
        nanosleep(&pause, NULL);
    }
    printf("wait %d\n", stat(path, &info) == 0 ? 0 : -1);
}

static void PrintLoaded(const char* fileName) {
    char wanted[MaxLine];
    snprintf(wanted, sizeof wanted, "/%s\n", fileName);
    FILE* maps = fopen("/proc/self/maps", "r");
    int loaded = 0;
    char line[MaxLine * 2];
    while (maps != NULL && !loaded && fgets(line, sizeof line, maps) != NULL) {
        const size_t length = strlen(line);
        const size_t tail = strlen(wanted);
        loaded = length >= tail && strcmp(line + length - tail, wanted) == 0;
    }
    if (maps != NULL) {
        fclose(maps);
    }
    printf("loaded %s %d\n", fileName, loaded);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s <library file> < script\n", argv[0]);
        return 2;
    }
    library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    char line[MaxLine];
    while (fgets(line, sizeof line, stdin) != NULL) {
        char* word[MaxWords + 1];
        int count = 0;
        for (char* token = strtok(line, " \t\r\n"); token != NULL && count < MaxWords;
             token = strtok(NULL, " \t\r\n")) {
            word[count++] = token;
        }
        if (count == 2 && strcmp(word[0], "wait") == 0) {
            WaitForFile(word[1]);
        } else if (count == 2 && strcmp(word[0], "loaded") == 0) {
            PrintLoaded(word[1]);
        } else if (count > 1 && strcmp(word[0], "timed") == 0) {
            const long started = Milliseconds();
            Run(word + 1, count - 1);
            printf("ms=%ld\n", Milliseconds() - started);
        } else if (count > 0) {
            Run(word, count);
        }
        fflush(stdout);
    }
    return 0;
}
