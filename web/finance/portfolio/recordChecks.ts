// The seven checks every ledger gets: what the family has recorded about
// nominees, balances, statements, cover, the emergency sheet, documents and
// backups.
import { daysBetween, formatMoneyShort } from "../../format";
import { assetTypeOf, hasNomineeFlag } from "../catalog";
import { storedDate } from "../maths";
import type { CheckInputs } from "./checkInputs";
import { counted, firstNames, shortInstrumentName } from "./checkText";
import type { PortfolioCheck } from "./portfolioTypes";

const staleBalanceDays = 180;
const freshStatementDays = 45;
const recentBackupDays = 30;
const minDocuments = 3;
const minEmergencyLength = 40;

/** Whole days from a stamp's date (its first ten characters) to the date. */
const ageInDays = (stamp: string, date: string) => daysBetween(stamp.slice(0, 10), date);

function nomineesCheck({ manual, raw, memberId }: CheckInputs): PortfolioCheck {
  const missing = manual
    .filter((holding) => hasNomineeFlag(holding.asset.type) && !holding.liability && !(holding.asset.nominee ?? "").trim())
    .map((holding) => holding.asset.name);
  const fundByIsin = new Map<string, string>();
  for (const instrument of raw.instruments) {
    if (instrument.isin && !fundByIsin.has(instrument.isin)) fundByIsin.set(instrument.isin, instrument.name);
  }
  for (const folio of raw.folios) {
    if (memberId !== null && folio.member_id !== memberId) continue;
    if ((folio.nominees ?? "").replace(/[[\]"\s]/g, "") !== "") continue;
    const fund = fundByIsin.get(folio.isin);
    missing.push(fund !== undefined ? `${shortInstrumentName(fund)} (${folio.folio})` : `Folio ${folio.folio}`);
  }
  const none = missing.length === 0;
  return {
    id: "nominees",
    label: none ? "Nominees recorded" : counted(missing.length, "holding has no nominee set", "holdings have no nominee set"),
    detail: none ? "Every policy, deposit and folio names a nominee" : firstNames(missing, true),
    done: none && (manual.length > 0 || raw.folios.length > 0),
    to: "/fixed",
  };
}

function balancesCheck({ manual, asOf }: CheckInputs): PortfolioCheck {
  const old = manual
    .filter((holding) => {
      const field = assetTypeOf(holding.asset.type)?.asOfField;
      const date = field ? storedDate(holding.data[field]) : "";
      return date !== "" && daysBetween(date, asOf) > staleBalanceDays;
    })
    .map((holding) => holding.asset.name);
  const none = old.length === 0;
  return {
    id: "balances",
    label: none ? "Balances are current" : counted(old.length, "balance not updated in 6 months", "balances not updated in 6 months"),
    detail: none ? "EPF, PPF, NPS and property values are recent" : firstNames(old),
    done: none,
    to: "/fixed",
  };
}

function casCheck({ raw, asOf }: CheckInputs): PortfolioCheck {
  const last = raw.lastImport;
  if (last) {
    const fresh = ageInDays(last, asOf) <= freshStatementDays;
    return {
      id: "cas",
      label: fresh ? "CAS imported recently" : "Import a fresh CAS statement",
      detail: `Last import ${last.slice(0, 10)}`,
      done: fresh,
      to: "/import",
    };
  }
  const hasFunds = raw.instruments.some((instrument) => instrument.kind === "mf");
  return {
    id: "cas",
    label: "Import your mutual fund CAS",
    detail: hasFunds
      ? "Bring in every folio and transaction at once"
      : "Download it from camsonline.com (CAMS) or mfs.kfintech.com (KFintech)",
    done: false,
    to: "/import",
  };
}

function coverCheck({ lifeCover }: CheckInputs): PortfolioCheck {
  const recorded = lifeCover > 0;
  return {
    id: "cover",
    label: recorded ? "Life cover recorded" : "Record your life cover",
    detail: recorded ? `${formatMoneyShort(lifeCover)} across policies` : "Add term or life policies so the family knows the cover",
    done: recorded,
    to: "/insurance",
  };
}

function emergencyCheck({ raw }: CheckInputs): PortfolioCheck {
  const written = raw.notes.some((note) => note.kind === "emergency" && (note.body ?? "").trim().length > minEmergencyLength);
  return {
    id: "emergency",
    label: written ? "Emergency sheet written" : "Write the emergency sheet",
    detail: written ? "Your family knows what to do" : "A letter on where everything is, if something happens",
    done: written,
    to: "/vault?tab=emergency",
  };
}

function docsCheck({ raw }: CheckInputs): PortfolioCheck {
  const n = raw.documents.length;
  return {
    id: "docs",
    label: n > 0 ? `${counted(n, "document", "documents")} in the vault` : "Store key documents in the vault",
    detail: n > 0 ? "Encrypted on this device" : "Policies, property papers, IDs, wills",
    done: n >= minDocuments,
    to: "/vault",
  };
}

function backupCheck({ raw, asOf }: CheckInputs): PortfolioCheck {
  const { settings } = raw;
  const local = settings.last_backup_at ?? "";
  const drive = settings.last_drive_backup_at ?? "";
  const last = local > drive ? local : drive;
  const automatic = Boolean(settings.gdrive_refresh_token) && settings.gdrive_auto !== "0";
  const age = last ? ageInDays(last, asOf) : null;
  const recent = age !== null && age <= recentBackupDays;
  let label = "Back up your ledger";
  if (automatic && age !== null && age <= 1) label = "Backed up automatically";
  else if (recent) label = "Backed up this month";
  let detail = "Encrypted backup to Google Drive or a USB drive";
  if (automatic) detail = "To Google Drive after every change";
  else if (last) detail = `Last backup ${last.slice(0, 10)}`;
  return { id: "backup", label, detail, done: recent, to: "/settings" };
}

export function recordChecks(inputs: CheckInputs): PortfolioCheck[] {
  return [nomineesCheck, balancesCheck, casCheck, coverCheck, emergencyCheck, docsCheck, backupCheck].map((check) => check(inputs));
}
