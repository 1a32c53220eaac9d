import { Inbox, Plus } from "lucide-react";
import { useState } from "react";
import {
  Avatar,
  Badge,
  Button,
  CalendarPopup,
  Card,
  DateInput,
  Delta,
  EmptyState,
  Field,
  Input,
  Loading,
  Modal,
  PageHeader,
  SegmentedControl,
  Select,
  Switch,
  TextArea,
  useConfirm,
  useToast,
} from "../../web/ui";
import { GallerySection, Row } from "./GallerySection";

export function UiGallery() {
  const toast = useToast();
  const confirm = useConfirm();
  const [range, setRange] = useState("1y");
  const [basis, setBasis] = useState("family");
  const [on, setOn] = useState(true);
  const [date, setDate] = useState("2024-03-15");
  const [editing, setEditing] = useState(false);
  const [answer, setAnswer] = useState("none yet");

  return (
    <main className="mx-auto max-w-[1300px] p-6">
      <PageHeader
        eyebrow="Gallery · every component in its states"
        title="UI kit"
        actions={
          <>
            <Button variant="outline" size="sm">
              Export
            </Button>
            <Button variant="primary" size="sm">
              <Plus size={14} aria-hidden="true" /> Add
            </Button>
          </>
        }
      >
        Buttons, fields, badges, dialogs, toasts and the ledger table, in the light and the dark set of colour tokens.
      </PageHeader>

      <div className="grid grid-cols-1 gap-5 lg:grid-cols-2">
        <Card title="Buttons" sub="Six variants, two sizes, busy and disabled" pad>
          <GallerySection title="Medium">
            <Row>
              <Button variant="primary">Primary</Button>
              <Button>Secondary</Button>
              <Button variant="outline">Outline</Button>
              <Button variant="ghost">Ghost</Button>
              <Button variant="link">Link</Button>
              <Button variant="danger">Delete</Button>
            </Row>
          </GallerySection>
          <GallerySection title="Small, busy, disabled">
            <Row>
              <Button variant="primary" size="sm" loading>
                Saving
              </Button>
              <Button size="sm" loading>
                Refreshing
              </Button>
              <Button variant="primary" size="sm" disabled>
                Disabled
              </Button>
              <Button variant="danger" size="sm" disabled>
                Disabled
              </Button>
            </Row>
          </GallerySection>
        </Card>

        <Card title="Badges, deltas and avatars" right={<Badge tone="outline">right slot</Badge>} pad>
          <GallerySection title="Badge tones">
            <Row>
              <Badge>Soft</Badge>
              <Badge tone="loss">Overdue</Badge>
              <Badge tone="warning">Matures soon</Badge>
              <Badge tone="solid">Active</Badge>
              <Badge tone="outline">Closed</Badge>
            </Row>
          </GallerySection>
          <GallerySection title="Delta">
            <Row>
              <Delta value={12_345}>₹12,345</Delta>
              <Delta value={-4_210}>₹4,210</Delta>
              <Delta value={1e-10}>₹0</Delta>
              <Delta value={null}>—</Delta>
            </Row>
          </GallerySection>
          <GallerySection title="Avatar">
            <Row>
              <Avatar name="Asha" />
              <Avatar name="Ravi Kumar" color="var(--cat-property)" />
              <Avatar name="Meera Devi Rao" color="var(--cat-equity)" size={32} />
              <Avatar name="Kabir Rao" color="var(--cat-fixed)" size={40} />
            </Row>
          </GallerySection>
        </Card>

        <Card title="Fields" sub="Label, optional, hint and error" pad>
          <div className="grid grid-cols-2 gap-4">
            <Field label="Account name" hint="As printed on the passbook">
              <Input placeholder="e.g. SBI savings" />
            </Field>
            <Field label="Amount" error="Enter an amount above 0">
              <Input defaultValue="-500" className="num" />
            </Field>
            <Field label="Member">
              <Select defaultValue="asha">
                <option value="asha">Asha Rao</option>
                <option value="ravi">Ravi Rao</option>
              </Select>
            </Field>
            <Field label="Nominee" optional>
              <Input disabled defaultValue="Disabled field" />
            </Field>
            <Field label="Start date" hint="Typed in the date format of the settings">
              <DateInput value={date} onChange={setDate} />
            </Field>
            <Field label="Maturity date">
              <DateInput value="" onChange={() => {}} aria-label="Maturity date" min="2024-04-01" />
            </Field>
            <Field label="Notes" optional className="col-span-2">
              <TextArea placeholder="Anything the family should know" />
            </Field>
          </div>
        </Card>

        <Card title="Choices and switches" pad>
          <GallerySection title="Segmented control, small and full width">
            <div className="flex flex-col gap-3">
              <SegmentedControl
                value={range}
                onChange={setRange}
                options={[
                  { value: "1y", label: "1Y" },
                  { value: "3y", label: "3Y" },
                  { value: "5y", label: "5Y" },
                  { value: "all", label: "All" },
                ]}
              />
              <SegmentedControl
                size="md"
                value={basis}
                onChange={setBasis}
                options={[
                  { value: "family", label: "Whole family" },
                  { value: "member", label: "One member" },
                ]}
              />
            </div>
          </GallerySection>
          <GallerySection title="Switch">
            <Row>
              <Switch checked={on} onChange={setOn} label="Automatic backup" />
              <span className="text-[13px]">Automatic backup {on ? "on" : "off"}</span>
              <Switch checked={false} onChange={() => {}} label="Disabled switch" disabled />
            </Row>
          </GallerySection>
          <GallerySection title="Toasts and dialogs">
            <Row>
              <Button onClick={() => toast("Saved the deposit")}>Show a toast</Button>
              <Button onClick={() => toast("Could not reach the price service", "err")}>Show an error</Button>
              <Button variant="primary" onClick={() => setEditing(true)}>
                Edit member
              </Button>
              <span className="text-[12px] text-muted" data-testid="answer">
                Answer: {answer}
              </span>
            </Row>
          </GallerySection>
        </Card>

        <Card title="Calendar" sub="Open, with a value, bounds and today" pad>
          <div className="relative h-[330px]">
            <div className="absolute top-0 left-0 w-[264px]">
              <div className="relative">
                <CalendarPopup value="2024-03-15" min="2024-03-04" max="2024-03-28" onPick={() => {}} onClose={() => {}} />
              </div>
            </div>
          </div>
        </Card>

        <Card title="Empty and loading">
          <EmptyState
            icon={<Inbox size={20} aria-hidden="true" />}
            title="No documents yet"
            action={
              <Button variant="primary" size="sm">
                Add a document
              </Button>
            }
          >
            Keep policies, deeds and statements here, encrypted with the ledger.
          </EmptyState>
          <Loading />
        </Card>

        <Card title="Ledger table" sub="Groups, subtotals, totals and rises" className="lg:col-span-2">
          <table className="ledger">
            <thead>
              <tr>
                <th>Holding</th>
                <th className="r">Invested</th>
                <th className="r">Value</th>
                <th className="r">Gain</th>
              </tr>
            </thead>
            <tbody>
              <tr className="grp">
                <td colSpan={4}>Equity funds</td>
              </tr>
              <tr className="row">
                <td>Parag Parikh Flexi Cap</td>
                <td className="r">₹4,20,000</td>
                <td className="r">₹6,11,480</td>
                <td className="r">
                  <span className="up">₹1,91,480</span>
                </td>
              </tr>
              <tr className="row">
                <td>Mirae Asset Large Cap</td>
                <td className="r">₹2,40,000</td>
                <td className="r">₹2,31,905</td>
                <td className="r">
                  <span className="dn">₹8,095</span>
                </td>
              </tr>
              <tr className="sub">
                <td>Equity funds</td>
                <td className="r">₹6,60,000</td>
                <td className="r">₹8,43,385</td>
                <td className="r">₹1,83,385</td>
              </tr>
              <tr className="yr">
                <td>
                  FY 2024-25 <span className="label-caps">year row</span>
                </td>
                <td className="r">₹1,20,000</td>
                <td className="r">₹1,31,200</td>
                <td className="r">₹11,200</td>
              </tr>
              <tr className="total">
                <td>Total</td>
                <td className="r">₹7,80,000</td>
                <td className="r">₹9,74,585</td>
                <td className="r">₹1,94,585</td>
              </tr>
            </tbody>
          </table>
        </Card>
      </div>

      <Modal
        open={editing}
        onClose={() => setEditing(false)}
        title="Edit member"
        footer={
          <>
            <Button onClick={() => setEditing(false)}>Cancel</Button>
            <Button
              variant="danger"
              onClick={async () => {
                const yes = await confirm({
                  title: "Remove Ravi?",
                  body: "His holdings stay in the ledger without an owner.",
                  confirm: "Remove",
                  danger: true,
                });
                setAnswer(String(yes));
              }}
            >
              Remove
            </Button>
            <Button variant="primary" onClick={() => setEditing(false)}>
              Save
            </Button>
          </>
        }
      >
        <div className="grid grid-cols-2 gap-4">
          <Field label="Name">
            <Input defaultValue="Ravi Rao" />
          </Field>
          <Field label="PAN" optional>
            <Input defaultValue="ABCPR1234K" />
          </Field>
        </div>
      </Modal>
    </main>
  );
}
