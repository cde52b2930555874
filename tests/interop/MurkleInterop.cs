// Reference peer for the save file: the platform's own binary serializer reading and writing our
// record types. Build: mcs -out:Murkle.exe MurkleInterop.cs (the assembly must be named Murkle).
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

public enum QStatus { Locked = 0, Unlocked = 1, Active = 2, Complete = 3, RewardReady = 4 }
public enum QGoal {
    DailyComplete = 0, Souls = 1, EarnRank = 2, TryGame = 3, ThreeStarGame = 4, TwoStarGame = 5,
    OwnItemType = 6, CollectStars = 7, OpenGameCount = 8, GiveToyOrFood = 9, EnergiseMurkle = 10,
    FullEnergyMurkle = 11, HighFiveMurkle = 12
}

[Serializable]
public struct ItemStatus { public string itemName; public bool isAvailable; public bool isPurchased; }

[Serializable]
public struct CustomisationData { public ItemStatus[] items; }

[Serializable]
public class QuestData {
    [Serializable]
    public struct QuestGoalData {
        public QGoal goalType; public string goalInformation; public float goalCurrentValue; public bool hasGoalBeenAchieved;
    }
    public int questIndex = -1;
    public int questID = -1;
    public List<QuestGoalData> questGoalData = new List<QuestGoalData>();
    public List<QuestGoalData> questUnlockData = new List<QuestGoalData>();
    public QStatus questStatus = QStatus.Locked;
}

[Serializable]
public struct ReaperData {
    public int emotionalState;
    public float motivationAmount;
    public int maxMotivation;
    public int currencySouls;
    public int currencyGems;
    public bool[] g_equipped;
    public int[] g_itemID;
    public float[] eyeColour;
    public string bg_main_set;
    public CustomisationData[] murkleCust;
    public DateTime currDate;
    public DateTime prevDate;
    public TimeSpan timeSinceLastIdlePremium;
    public DateTime timeAtCollectMinigame;
    public int collectMinigameCount;
    public int patsMotivationSoFar;
    public DateTime timeAtLastPat;
    public bool soundMuted;
    public bool musicMuted;
    public bool ambientMuted;
    public float soundVolume;
    public float musicVolume;
    public float ambientVolume;
    public string currentMainTrack;
    public bool[] runTutorial;
    public int tutorialStage;
    public List<QuestData> rankQuests;
    public int ActiveQuestIndex;
    public List<QuestData> dailyQuests;
    public int miniScoreJump;
    public int miniScoreDodge;
    public int miniScoreCollapse;
}

public static class Program {
    static ReaperData Read(string path) {
        using (var s = File.OpenRead(path)) return (ReaperData)new BinaryFormatter().Deserialize(s);
    }
    static byte[] Write(ReaperData d) {
        using (var m = new MemoryStream()) { new BinaryFormatter().Serialize(m, d); return m.ToArray(); }
    }

    // --- JSON in the same shape as the game's save tool prints ---
    static void Str(StringBuilder b, string s) {
        if (s == null) { b.Append("null"); return; }
        b.Append('"');
        foreach (char c in s) {
            if (c == '"') b.Append("\\\""); else if (c == '\\') b.Append("\\\\");
            else if (c < 0x20) b.AppendFormat("\\u{0:x4}", (int)c); else b.Append(c);
        }
        b.Append('"');
    }
    // Shortest round-trip text, with negative zero and the non-finite values spelt as the save
    // tool spells them.
    static string F(float f) {
        if (float.IsNaN(f)) return "\"NaN\"";
        if (float.IsPositiveInfinity(f)) return "\"Infinity\"";
        if (float.IsNegativeInfinity(f)) return "\"-Infinity\"";
        if (f == 0f && BitConverter.GetBytes(f)[3] == 0x80) return "-0.0";
        return f.ToString("R", CultureInfo.InvariantCulture);
    }
    static string B(bool v) { return v ? "true" : "false"; }
    static string Kind(DateTimeKind k) { return k == DateTimeKind.Utc ? "Utc" : k == DateTimeKind.Local ? "Local" : "Unspecified"; }
    static void Date(StringBuilder b, DateTime d) {
        b.Append("{\"ticks\": ").Append(d.Ticks).Append(", \"kind\": \"").Append(Kind(d.Kind)).Append("\"}");
    }
    static void Goals(StringBuilder b, List<QuestData.QuestGoalData> l) {
        if (l == null) { b.Append("null"); return; }
        b.Append('[');
        for (int i = 0; i < l.Count; i++) {
            if (i > 0) b.Append(", ");
            var g = l[i];
            b.Append("{\"goalType\": ").Append((int)g.goalType).Append(", \"goalInformation\": ");
            Str(b, g.goalInformation);
            b.Append(", \"goalCurrentValue\": ").Append(F(g.goalCurrentValue));
            b.Append(", \"hasGoalBeenAchieved\": ").Append(B(g.hasGoalBeenAchieved)).Append('}');
        }
        b.Append(']');
    }
    static void Quests(StringBuilder b, List<QuestData> l) {
        if (l == null) { b.Append("null"); return; }
        b.Append('[');
        for (int i = 0; i < l.Count; i++) {
            if (i > 0) b.Append(", ");
            var q = l[i];
            b.Append("{\"questIndex\": ").Append(q.questIndex).Append(", \"questID\": ").Append(q.questID);
            b.Append(", \"questGoalData\": "); Goals(b, q.questGoalData);
            b.Append(", \"questUnlockData\": "); Goals(b, q.questUnlockData);
            b.Append(", \"questStatus\": ").Append((int)q.questStatus).Append('}');
        }
        b.Append(']');
    }
    static void Arr<T>(StringBuilder b, T[] a, Func<T, string> f) {
        if (a == null) { b.Append("null"); return; }
        b.Append('[');
        for (int i = 0; i < a.Length; i++) { if (i > 0) b.Append(", "); b.Append(f(a[i])); }
        b.Append(']');
    }
    static string Json(ReaperData d) {
        var b = new StringBuilder("{");
        b.Append("\"emotionalState\": ").Append(d.emotionalState);
        b.Append(", \"motivationAmount\": ").Append(F(d.motivationAmount));
        b.Append(", \"maxMotivation\": ").Append(d.maxMotivation);
        b.Append(", \"currencySouls\": ").Append(d.currencySouls);
        b.Append(", \"currencyGems\": ").Append(d.currencyGems);
        b.Append(", \"g_equipped\": "); Arr(b, d.g_equipped, B);
        b.Append(", \"g_itemID\": "); Arr(b, d.g_itemID, x => x.ToString(CultureInfo.InvariantCulture));
        b.Append(", \"eyeColour\": "); Arr(b, d.eyeColour, F);
        b.Append(", \"bg_main_set\": "); Str(b, d.bg_main_set);
        b.Append(", \"murkleCust\": ");
        if (d.murkleCust == null) b.Append("null");
        else {
            b.Append('[');
            for (int c = 0; c < d.murkleCust.Length; c++) {
                if (c > 0) b.Append(", ");
                var items = d.murkleCust[c].items;
                b.Append("{\"items\": ");
                if (items == null) b.Append("null");
                else {
                    b.Append('[');
                    for (int i = 0; i < items.Length; i++) {
                        if (i > 0) b.Append(", ");
                        b.Append("{\"itemName\": "); Str(b, items[i].itemName);
                        b.Append(", \"isAvailable\": ").Append(B(items[i].isAvailable));
                        b.Append(", \"isPurchased\": ").Append(B(items[i].isPurchased)).Append('}');
                    }
                    b.Append(']');
                }
                b.Append('}');
            }
            b.Append(']');
        }
        b.Append(", \"currDate\": "); Date(b, d.currDate);
        b.Append(", \"prevDate\": "); Date(b, d.prevDate);
        b.Append(", \"timeSinceLastIdlePremium\": {\"ticks\": ").Append(d.timeSinceLastIdlePremium.Ticks).Append('}');
        b.Append(", \"timeAtCollectMinigame\": "); Date(b, d.timeAtCollectMinigame);
        b.Append(", \"collectMinigameCount\": ").Append(d.collectMinigameCount);
        b.Append(", \"patsMotivationSoFar\": ").Append(d.patsMotivationSoFar);
        b.Append(", \"timeAtLastPat\": "); Date(b, d.timeAtLastPat);
        b.Append(", \"soundMuted\": ").Append(B(d.soundMuted));
        b.Append(", \"musicMuted\": ").Append(B(d.musicMuted));
        b.Append(", \"ambientMuted\": ").Append(B(d.ambientMuted));
        b.Append(", \"soundVolume\": ").Append(F(d.soundVolume));
        b.Append(", \"musicVolume\": ").Append(F(d.musicVolume));
        b.Append(", \"ambientVolume\": ").Append(F(d.ambientVolume));
        b.Append(", \"currentMainTrack\": "); Str(b, d.currentMainTrack);
        b.Append(", \"runTutorial\": "); Arr(b, d.runTutorial, B);
        b.Append(", \"tutorialStage\": ").Append(d.tutorialStage);
        b.Append(", \"rankQuests\": "); Quests(b, d.rankQuests);
        b.Append(", \"ActiveQuestIndex\": ").Append(d.ActiveQuestIndex);
        b.Append(", \"dailyQuests\": "); Quests(b, d.dailyQuests);
        b.Append(", \"miniScoreJump\": ").Append(d.miniScoreJump);
        b.Append(", \"miniScoreDodge\": ").Append(d.miniScoreDodge);
        b.Append(", \"miniScoreCollapse\": ").Append(d.miniScoreCollapse);
        b.Append('}');
        return b.ToString();
    }

    // A record with a value in every field, shaped like a real save: full item lists, quests with
    // goals and unlock requirements, lists whose capacity exceeds their size, and awkward values.
    static ReaperData Sample() {
        var d = new ReaperData();
        d.emotionalState = 3;
        d.motivationAmount = 123.456f;
        d.maxMotivation = 420;
        d.currencySouls = 987654;
        d.currencyGems = -12;
        d.g_equipped = new bool[] { true, false, true, false, false, true, false, true, false, true };
        d.g_itemID = new int[] { 3, 0, 12, 0, 0, 7, 0, 43, 0, 21 };
        d.eyeColour = new float[] { 0.1f, 0.25f, 1f, 0.5f };
        d.bg_main_set = "04_bg_cliff";
        int[] counts = { 40, 24, 40, 0, 5, 9, 40, 44, 0, 22, 6 };
        d.murkleCust = new CustomisationData[counts.Length];
        for (int c = 0; c < counts.Length; c++) {
            d.murkleCust[c].items = new ItemStatus[counts[c]];
            for (int i = 0; i < counts[c]; i++) {
                d.murkleCust[c].items[i].itemName = string.Intern(string.Format("{0:D3}_item_{1}_é", i, c));
                d.murkleCust[c].items[i].isAvailable = (i % 3) != 0;
                d.murkleCust[c].items[i].isPurchased = (i % 5) == 0;
            }
        }
        d.currDate = new DateTime(0);
        d.prevDate = new DateTime(2026, 12, 22, 21, 15, 30, DateTimeKind.Local).AddTicks(1234567);
        d.timeSinceLastIdlePremium = new TimeSpan(3, 59, 59) + TimeSpan.FromTicks(7);
        d.timeAtCollectMinigame = new DateTime(2026, 12, 22, 8, 0, 0, DateTimeKind.Utc);
        d.collectMinigameCount = 4;
        d.patsMotivationSoFar = 77;
        d.timeAtLastPat = new DateTime(2025, 2, 28, 23, 59, 59, DateTimeKind.Unspecified);
        d.soundMuted = true;
        d.musicMuted = false;
        d.ambientMuted = true;
        d.soundVolume = 0.3f;
        d.musicVolume = 0.8f;
        d.ambientVolume = 1e-7f;
        d.currentMainTrack = "v1";
        d.runTutorial = null;
        d.tutorialStage = 5;
        d.rankQuests = new List<QuestData>();
        for (int q = 0; q < 20; q++) {
            var qd = new QuestData();
            qd.questIndex = q; qd.questID = 100 + q;
            qd.questStatus = (QStatus)(q % 5);
            for (int g = 0; g < 1 + q % 3; g++)
                qd.questGoalData.Add(new QuestData.QuestGoalData { goalType = (QGoal)((q + g) % 13),
                    goalInformation = g == 0 ? "" : "PlatformJumpMinigame", goalCurrentValue = q * 1.5f + g,
                    hasGoalBeenAchieved = g == 1 });
            if (q % 4 == 1)
                qd.questUnlockData.Add(new QuestData.QuestGoalData { goalType = QGoal.EarnRank,
                    goalInformation = "Neutral Rank " + q, goalCurrentValue = 0f, hasGoalBeenAchieved = false });
            d.rankQuests.Add(qd);
        }
        d.ActiveQuestIndex = 7;
        d.dailyQuests = new List<QuestData>();
        for (int q = 0; q < 2; q++) {
            var qd = new QuestData();
            qd.questIndex = q == 0 ? -1 : 5; qd.questID = 3 + q; qd.questStatus = QStatus.Active;
            qd.questGoalData.Add(new QuestData.QuestGoalData { goalType = QGoal.Souls, goalInformation = null,
                goalCurrentValue = -0.0f, hasGoalBeenAchieved = false });
            d.dailyQuests.Add(qd);
        }
        d.miniScoreJump = int.MaxValue;
        d.miniScoreDodge = int.MinValue;
        d.miniScoreCollapse = 0;
        return d;
    }

    static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "dump") {
                Console.Out.Write(Json(Read(args[1])));
                Console.Out.Write("\n");
            } else if (args.Length == 2 && args[0] == "write-sample") {
                File.WriteAllBytes(args[1], Write(Sample()));
            } else if (args.Length == 3 && args[0] == "reserialize") {
                File.WriteAllBytes(args[2], Write(Read(args[1])));
            } else if (args.Length == 3 && args[0] == "bench") {
                byte[] bytes = File.ReadAllBytes(args[1]);
                int n = int.Parse(args[2], CultureInfo.InvariantCulture);
                var f = new BinaryFormatter();
                // Warmed first: the timed loop runs compiled code with its caches filled.
                for (int i = 0; i < Math.Max(n / 4, 200); i++) {
                    ReaperData d;
                    using (var m = new MemoryStream(bytes)) d = (ReaperData)f.Deserialize(m);
                    using (var m = new MemoryStream()) f.Serialize(m, d);
                }
                var sw = System.Diagnostics.Stopwatch.StartNew();
                for (int i = 0; i < n; i++) {
                    ReaperData d;
                    using (var m = new MemoryStream(bytes)) d = (ReaperData)f.Deserialize(m);
                    using (var m = new MemoryStream()) f.Serialize(m, d);
                }
                double s = sw.Elapsed.TotalSeconds;
                Console.Out.Write(string.Format(CultureInfo.InvariantCulture, "round_trips_per_second={0:F1}\n", n / s));
            } else {
                Console.Error.WriteLine("usage: Murkle.exe dump FILE | write-sample FILE | reserialize IN OUT | bench FILE N");
                return 2;
            }
            return 0;
        } catch (Exception e) {
            Console.Error.WriteLine("error: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
