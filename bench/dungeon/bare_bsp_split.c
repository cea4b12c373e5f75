/* The reference the layout generator is compared to: a bare binary space partition of a square
 * by libtcod, split until no part can be cut into two of at least 10 x 10, then walked in
 * pre-order counting the leaves. Run as
 *     bare_bsp_split SIDE [REPETITIONS]
 * it prints the leaf count and the best and the median time per leaf over the repetitions
 * (each one creates, splits, walks and frees a tree). With one repetition the whole process is the
 * other half of the comparison with the dungeon tool's process. */
#include <libtcod.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kRoomMin = 10, kSeed = 20240601 };

static bool countLeaf(TCOD_bsp_t* node, void* leaves) {
    if (TCOD_bsp_is_leaf(node))
        ++*(long*)leaves;
    return true;
}

static int compareSeconds(const void* a, const void* b) {
    const double x = *(const double*)a;
    const double y = *(const double*)b;
    return (x > y) - (x < y);
}

static double secondsNow(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: bare_bsp_split SIDE [REPETITIONS]\n");
        return 2;
    }
    const int side = atoi(argv[1]);
    const int repetitions = argc == 3 ? atoi(argv[2]) : 1;
    if (side < 1 || repetitions < 1) {
        fprintf(stderr, "bare_bsp_split: SIDE and REPETITIONS must be positive\n");
        return 2;
    }
    double* const seconds = malloc(sizeof(double) * (size_t)repetitions);
    if (seconds == NULL) {
        fprintf(stderr, "bare_bsp_split: out of memory\n");
        return 1;
    }
    TCOD_random_t random = TCOD_random_new_from_seed(TCOD_RNG_MT, kSeed);
    long leaves = 0;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        const double start = secondsNow();
        TCOD_bsp_t* root = TCOD_bsp_new_with_size(0, 0, side, side);
        /* Depth is not the limit: splitting stops where the minimum size does. */
        TCOD_bsp_split_recursive(root, random, 64, kRoomMin, kRoomMin, 1.5f, 1.5f);
        leaves = 0;
        TCOD_bsp_traverse_pre_order(root, countLeaf, &leaves);
        TCOD_bsp_delete(root);
        seconds[repetition] = secondsNow() - start;
    }
    TCOD_random_delete(random);
    qsort(seconds, (size_t)repetitions, sizeof(double), compareSeconds);
    const double median = repetitions % 2 == 1
                              ? seconds[repetitions / 2]
                              : (seconds[repetitions / 2 - 1] + seconds[repetitions / 2]) / 2.0;
    printf("leaves %ld\nns_per_leaf %.1f\nns_per_leaf_median %.1f\n", leaves,
           seconds[0] * 1e9 / (double)leaves, median * 1e9 / (double)leaves);
    free(seconds);
    return 0;
}
