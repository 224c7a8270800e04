// The wear stages and models of a leg's outfit pieces, used by number.
#pragma once

enum SockState : int { SOCK_STATE_0 = 0, SOCK_STATE_1 = 1, SOCK_STATE_2 = 2 };
enum BootState : int { BOOT_STATE_0 = 0, BOOT_STATE_1 = 1, BOOT_STATE_2 = 2 };
enum BootType : int { BOOT_TYPE_0 = 0, BOOT_TYPE_1, BOOT_TYPE_2, BOOT_TYPE_3, BOOT_TYPE_4 };
enum PantsType : int { PANTS_TYPE_0 = 0, PANTS_TYPE_1, PANTS_TYPE_2, PANTS_TYPE_3, PANTS_TYPE_4 };
